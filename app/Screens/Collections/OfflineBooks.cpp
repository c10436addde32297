/*
 * Shows one stored book as a tile inside a two-page stack, with the tile first and a spinner
 * second. open() switches to the spinner while ShelfOpening opens the book, then switches back. A
 * left-button release opens the book only while the tile page shows, so tapping during an opening
 * starts nothing more. The delete button asks HomeProvider to delete the book by its id and logs a
 * failure instead of letting it propagate.
 */
#include "OfflineBooks.h"

#include "Components/BookTile.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/ShelfGlyphs.h"
#include "Components/Styles.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Collections/ShelfOpening.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// The shared book is held for the card's whole life and is also passed on to ShelfOpening when the
// book opens.
OfflineBooks::OfflineBooks(std::shared_ptr<const BookInfo> book, bool isFavourite, QWidget* parent)
    : SizedWidget(parent), m_book(std::move(book)), m_pages(new QStackedWidget(this)),
      m_delete(new QToolButton) {
    setCursor(Qt::PointingHandCursor);
    // The title and description go through TextUtils::cleanText. The thumbnail, author and size
    // are shown as stored.
    auto* card =
        new BookTile({QString::fromStdString(m_book->thumbnail),
                      TextUtils::cleanText(QString::fromStdString(m_book->title)),
                      TextUtils::cleanText(QString::fromStdString(m_book->description)),
                      QString::fromStdString(m_book->author), QString::fromStdString(m_book->size), true, 5},
                     m_pages);
    m_delete->setAutoRaise(true);
    m_delete->setFocusPolicy(Qt::NoFocus); // a pointer's tap: no unseen focus for Space to act on
    m_delete->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // The icon uses the orange style colour for a favourite and the other colour otherwise.
    m_delete->setIcon(QIcon(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::DownloadOff,
                                                QColor(isFavourite ? Styles::orange : 0xFFA3A3AB), 20)));
    connect(m_delete, &QToolButton::clicked, this, [this] { remove(); });
    // m_delete is created without a parent. Adding it to the tile's controls layout places it
    // inside the tile.
    card->controls()->addWidget(m_delete);
    // Page 0 is the tile and page 1 the spinner. open() and mouseReleaseEvent rely on these
    // indexes.
    m_pages->addWidget(card);
    auto* waiting = new QWidget(m_pages);
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addWidget(new CustomProgressIndicator(waiting), 0, Qt::AlignCenter);
    m_pages->addWidget(waiting);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    setMinimumHeight(170);
}

QCoro::Task<> OfflineBooks::remove() {
    // Without a Providers object nothing is deleted.
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    try {
        co_await providers->get<HomeProvider>()->deleteBookFromVorn(QString::fromStdString(m_book->id));
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("delete failed: ") + QString::fromUtf8(error.what());
    }
}

QCoro::Task<> OfflineBooks::open() {
    QPointer<OfflineBooks> self(this);
    m_pages->setCurrentIndex(1);
    co_await ShelfOpening::open(this, BookOpening::fromStored(*m_book), false, m_book);
    // The card may be destroyed while the book opens, so the tile comes back only if self still
    // exists.
    if (self)
        m_pages->setCurrentIndex(0);
}

void OfflineBooks::mouseReleaseEvent(QMouseEvent* event) {
    // The base class handles the release first. Only a left-button release while the tile shows
    // starts an opening.
    SizedWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pages->currentIndex() == 0)
        open();
}
