#pragma once

#include "Components/SizedWidget.h"

#include <QStringList>

class QGridLayout;
class QLabel;
class QScrollArea;

// The keyword chips of the statistics, three per line and scrolling, or a text when there is none
// to show.
class KeywordGrid : public SizedWidget {
    Q_OBJECT
public:
    KeywordGrid(bool desktopSizing, QString emptyText, QWidget* parent = nullptr);

    // Builds the chips again only when the terms change; failed shows the error text instead.
    void setKeywords(const QStringList& terms, bool failed);
    QStringList keywords() const { return m_terms; }
    QLabel* messageLabel() const { return m_message; }

private:
    void pickMessage();

    bool m_desktop;
    QString m_emptyText;
    QStringList m_terms;
    bool m_failed = false;
    bool m_built = false;
    QGridLayout* m_grid;
    QLabel* m_message;
    QScrollArea* m_scroll;
};
