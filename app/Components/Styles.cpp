#include "Styles.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <utility>
#include <vector>

ThemeData Styles::themeData(bool dark) {
    ThemeData t;
    t.dark = dark;
    t.bodyFontFamily = QStringLiteral("Outfit");
    t.disabledColor = QColor(Qt::gray);
    t.focusColor = QColor(0xFF4285F4);
    if (!dark) {
        t.primaryColor = QColor(0xFFFFFBF6);
        t.hintColor = QColor(0xFFEECED3);
        t.highlightColor = QColor(0xFFFCE192);
        t.hoverColor = QColor(0xFF4285F4);
        t.cardColor = QColor(Qt::white);
        t.canvasColor = QColor(0xFFFAFAFA);
        t.bodyTextColor = QColor(Qt::black);
        t.appBarBackground = QColor(Qt::white);
        // Light scheme generated from the brand accent as seed, with the fixed background.
        t.schemePrimary = QColor(accent);
        t.schemeBackground = QColor(0xFFFFFBF6);
    } else {
        t.primaryColor = QColor(0xFF222227);
        t.hintColor = QColor(0xFF280C0B);
        t.highlightColor = QColor(0xFF372901);
        t.hoverColor = QColor(0xFF3A3A3B);
        t.cardColor = QColor(0xFF151515);
        t.canvasColor = QColor(Qt::black);
        t.bodyTextColor = QColor(0xFFF5F5F5);
        t.appBarBackground = QColor(Qt::black);
        // The standard dark scheme with blue as primary colour.
        t.schemePrimary = QColor(0xFF2196F3);
        t.schemeBackground = QColor(0xFF121212);
    }
    return t;
}

QPalette Styles::palette(const ThemeData& t) {
    QPalette p;
    p.setColor(QPalette::Window, t.canvasColor);
    p.setColor(QPalette::WindowText, t.bodyTextColor);
    p.setColor(QPalette::Base, t.cardColor);
    p.setColor(QPalette::AlternateBase, t.primaryColor);
    p.setColor(QPalette::Text, t.bodyTextColor);
    p.setColor(QPalette::Button, t.cardColor);
    p.setColor(QPalette::ButtonText, t.bodyTextColor);
    p.setColor(QPalette::BrightText, t.dark ? QColor(Qt::white) : QColor(Qt::black));
    p.setColor(QPalette::Highlight, t.schemePrimary);
    p.setColor(QPalette::HighlightedText, QColor(Qt::white));
    p.setColor(QPalette::PlaceholderText, t.disabledColor);
    p.setColor(QPalette::ToolTipBase, t.cardColor);
    p.setColor(QPalette::ToolTipText, t.bodyTextColor);
    p.setColor(QPalette::Link, QColor(accent));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, t.disabledColor);
    return p;
}

QString Styles::styleSheet(const ThemeData& t) {
    // Only what the palette cannot say: the top bars and the scroll bars. Qt draws a styled thumb
    // only on a styled bar, and the bar's arrows stay the platform's unless they are styled too,
    // so every bar is styled whole: a thin orange thumb, no arrows, no track.
    return QStringLiteral("QWidget#appBar { background: %1; }"
                          "QScrollBar:vertical { width: 9px; background: transparent; margin: 0; }"
                          "QScrollBar:horizontal { height: 9px; background: transparent; margin: 0; }"
                          "QScrollBar::handle { background: %2; border-radius: 4px; }"
                          "QScrollBar::handle:vertical { min-height: 30px; }"
                          "QScrollBar::handle:horizontal { min-width: 30px; }"
                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
                          "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(t.appBarBackground.name(), QColor(orange).name());
}

void Styles::apply(const ThemeData& theme) {
    QFont font(theme.bodyFontFamily);
    font.setFamilies({theme.bodyFontFamily, QStringLiteral("Sans Serif")});
    QApplication::setFont(font);
    QApplication::setPalette(palette(theme));
    // The sheet is set again so that every widget takes the new palette. That repolish also puts
    // back the font each widget had when it was first polished, losing the fonts given since (the
    // sizes that follow the window): those are given back.
    std::vector<std::pair<QPointer<QWidget>, QFont>> fonts;
    const QWidgetList widgets = QApplication::allWidgets();
    fonts.reserve(static_cast<std::size_t>(widgets.size()));
    for (QWidget* widget : widgets)
        fonts.emplace_back(widget, widget->font());
    qApp->setStyleSheet(styleSheet(theme));
    for (const auto& [widget, given] : fonts)
        if (widget && widget->font() != given)
            widget->setFont(given);
}

QString Styles::accentCheckBox(int side) {
    return QStringLiteral("QCheckBox::indicator { width: %2px; height: %2px; border: 2px solid %1; "
                          "border-radius: 3px; background: transparent; }"
                          "QCheckBox::indicator:checked { background: %1; }")
        .arg(QColor(accent).name())
        .arg(side);
}

QString Styles::orangeScrollBar() {
    return QStringLiteral(
               "QScrollBar:vertical { width: 9px; background: transparent; margin: 0; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: 30px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
        .arg(QColor(orange).name());
}

QString Styles::accentRadioButton() {
    return QStringLiteral(
               "QRadioButton::indicator { width: 12px; height: 12px; border: 2px solid %1; "
               "border-radius: 8px; background: transparent; }"
               "QRadioButton::indicator:checked { background: qradialgradient(cx: 0.5, cy: 0.5, "
               "radius: 0.5, fx: 0.5, fy: 0.5, stop: 0 %1, stop: 0.55 %1, stop: 0.65 transparent); }")
        .arg(QColor(accent).name());
}
