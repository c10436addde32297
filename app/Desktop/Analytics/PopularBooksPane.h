#pragma once

#include "Components/SizedWidget.h"

#include <QList>
#include <QPair>

class CustomFilterIconTextRow;
class QGridLayout;
class QLabel;
class QScrollArea;

// The popular books pane of the statistics screens: a header tile and the books, two per line,
// or "No Book Found".
class PopularBooksPane : public SizedWidget {
    Q_OBJECT
public:
    using Book = QPair<QString, QString>; // title, author

    PopularBooksPane(QString title, qreal areaHeight, QWidget* parent = nullptr);

    void refresh(const QList<Book>& books, bool failed, bool dark);
    const QList<Book>& books() const { return m_books; }
    QLabel* messageLabel() const { return m_message; }

protected:
    void windowResized() override;

private:
    void pickMessage();

    qreal m_areaHeight;
    QList<Book> m_books;
    bool m_failed = false;
    bool m_built = false;
    CustomFilterIconTextRow* m_header;
    QScrollArea* m_scroll;
    QGridLayout* m_grid;
    QLabel* m_message;
};
