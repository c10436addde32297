#include "OfflineBooks.h"

#include "Components/AppFonts.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/ElidedLabel.h"
#include "Components/ShelfGlyphs.h"
#include "Components/ShelfOpening.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Utils/Logging.h"
#include "Utils/Styles.h"
#include "Utils/TextUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

OfflineBooks::OfflineBooks(std::shared_ptr<const BookInfo> book, bool isFavourite, QWidget* parent)
    : SizedWidget(parent), m_book(std::move(book)), m_pages(new QStackedWidget(this)),
      m_delete(new QToolButton) {
    setCursor(Qt::PointingHandCursor);
    auto* card = new QWidget(m_pages);
    auto* cover = new CustomNetworkImage(QString::fromStdString(m_book->thumbnail), card);
    cover->setStyleSheet(QStringLiteral("border: 1px solid #A3A3AB;"));
    auto* title = new ElidedLabel(TextUtils::cleanText(QString::fromStdString(m_book->title)), card);
    title->setMaxLines(2);
    title->setFont(AppFonts::outfit(15, QFont::Bold));
    auto* star = new QLabel(card);
    star->setPixmap(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::Star, QColor(Styles::orange), 16));
    auto* five = new QLabel(QStringLiteral("5"), card);
    m_delete->setParent(card);
    m_delete->setAutoRaise(true);
    m_delete->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_delete->setIcon(QIcon(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::DownloadOff,
                                                QColor(isFavourite ? Styles::orange : 0xFFA3A3AB), 20)));
    connect(m_delete, &QToolButton::clicked, this, [this] { remove(); });
    auto* description =
        new ElidedLabel(TextUtils::cleanText(QString::fromStdString(m_book->description)), card);
    description->setMaxLines(5);
    auto* author = new QLabel(QString::fromStdString(m_book->author), card);
    author->setTextFormat(Qt::PlainText);
    author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* size = new QLabel(QString::fromStdString(m_book->size) + QStringLiteral(" MB"), card);
    size->setTextFormat(Qt::PlainText);
    auto* rating = new QHBoxLayout;
    rating->addWidget(star);
    rating->addWidget(five);
    rating->addStretch(1);
    rating->addWidget(m_delete);
    auto* footer = new QHBoxLayout;
    footer->addWidget(author, 1);
    footer->addWidget(size);
    auto* details = new QVBoxLayout;
    details->addWidget(title);
    details->addLayout(rating);
    details->addWidget(description, 1);
    details->addLayout(footer);
    auto* row = new QHBoxLayout(card);
    row->addWidget(cover, 1);
    row->addLayout(details, 2);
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
    ShelfOpening::Book b;
    b.title = QString::fromStdString(m_book->title);
    b.author = QString::fromStdString(m_book->author);
    b.thumbnail = QString::fromStdString(m_book->thumbnail);
    b.description = QString::fromStdString(m_book->description);
    b.size = QString::fromStdString(m_book->size);
    b.totalPages = QString::fromStdString(m_book->totalPages);
    b.bookId = QString::fromStdString(m_book->id);
    b.subject = QString::fromStdString(m_book->subject);
    b.publicationType = QString::fromStdString(m_book->publicationType);
    b.sampleLink = QString::fromStdString(m_book->sampleLink);
    b.link = QString::fromStdString(m_book->link);
    b.desktopReader = false;
    m_pages->setCurrentIndex(1);
    co_await ShelfOpening::open(this, b, m_book);
    if (self)
        m_pages->setCurrentIndex(0);
}

void OfflineBooks::mouseReleaseEvent(QMouseEvent* event) {
    SizedWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pages->currentIndex() == 0)
        open();
}
