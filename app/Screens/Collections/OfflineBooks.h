#pragma once

#include "Components/SizedWidget.h"
#include "Model/Stored/BookInfo.h"

#include <memory>

#include <qcoro/qcorotask.h>

class QStackedWidget;
class QToolButton;

// The compact card of a stored book: the bordered cover, the title, the rating with the delete
// control, the description, the author and the size. A tap opens the stored document in the
// compact reader (a spinner in place of the card meanwhile); the delete control removes the book.
class OfflineBooks : public SizedWidget {
    Q_OBJECT
public:
    OfflineBooks(std::shared_ptr<const BookInfo> book, bool isFavourite, QWidget* parent = nullptr);

    const BookInfo& book() const { return *m_book; }
    QToolButton* deleteButton() const { return m_delete; }
    QCoro::Task<> open();
    QCoro::Task<> remove();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<const BookInfo> m_book;
    QStackedWidget* m_pages;
    QToolButton* m_delete;
};
