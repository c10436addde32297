#pragma once

#include "CompactStatisticsPage.h"

#include <QList>
#include <QPair>

class QGridLayout;
class QLabel;
class QScrollArea;
class QStackedWidget;

// The compact popular books page, of the group or of the searched student: the back row, then a
// box of 80 % of the window's height holding the books' cover cards, three per line and each 0.4
// as wide as high, scrolling inside the box, or "No Book Found".
class CompactPopularPage : public CompactStatisticsPage {
    Q_OBJECT
public:
    CompactPopularPage(bool individual, QWidget* parent = nullptr);

    const QList<QPair<QString, QString>>& books() const { return m_books; }
    QLabel* messageLabel() const { return m_message; }
    // The box that holds the cards or the message.
    QWidget* bookBox() const;
    QList<QWidget*> cards() const;

protected:
    void rebuild() override;
    void windowResized() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pickMessage();

    bool m_individual;
    bool m_built = false;
    bool m_failed = false;
    QList<QPair<QString, QString>> m_books;
    QStackedWidget* m_box;
    QScrollArea* m_scroll;
    QWidget* m_cards;
    QGridLayout* m_grid;
    QLabel* m_message;
};
