#pragma once

#include "CompactStatisticsPage.h"

#include <QList>
#include <QPair>

class QGridLayout;
class QLabel;

// The compact popular books page, of the group or of the searched student: the back row and the
// books' cover cards, three per line, or "No Book Found".
class CompactPopularPage : public CompactStatisticsPage {
    Q_OBJECT
public:
    CompactPopularPage(bool individual, QWidget* parent = nullptr);

    const QList<QPair<QString, QString>>& books() const { return m_books; }
    QLabel* messageLabel() const { return m_message; }

protected:
    void rebuild() override;

private:
    bool m_individual;
    bool m_built = false;
    bool m_failed = false;
    QList<QPair<QString, QString>> m_books;
    QWidget* m_cards;
    QGridLayout* m_grid;
    QLabel* m_message;
};
