/*
 * Holds one theme's dark flag, colours and body font family as plain values with no behaviour;
 * each QColor stays invalid until it is assigned.
 */
#pragma once

#include <QColor>
#include <QString>

// The settings of one theme of the application.
struct ThemeData {
    bool dark = false;
    QColor primaryColor;
    QColor hintColor;
    QColor highlightColor;
    QColor hoverColor;
    QColor focusColor;
    QColor disabledColor;
    QColor cardColor;
    QColor canvasColor;
    QColor bodyTextColor;
    QString bodyFontFamily;
    QColor appBarBackground;
    QColor schemePrimary;
    QColor schemeBackground;
};
