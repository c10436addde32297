/*
 * Shows one stored summary as a card: the cover, a title of up to two lines, a fixed "5" rating
 * with a delete button, a description of up to eight lines, the author and the size. A left-button
 * release pushes a summary page built from the stored summary text. The delete button starts
 * deleteSummary, which asks HomeProvider to delete the summary by its id and logs any failure.
 */
#include "OfflineSummary.h"

#include "Components/AppFonts.h"
#include "Components/CustomNetworkImage.h"
#include "Components/ElidedLabel.h"
#include "Components/ShelfGlyphs.h"
#include "Desktop/Collections/CollectionPages.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Routes/Navigator.h"
#include "Utils/Logging.h"
#include "Utils/Styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The id is taken by value, so the coroutine frame keeps its own copy after the click handler
// returns.
QCoro::Task<> deleteSummary(HomeProvider* home, QString id) {
    try {
        co_await home->deleteSummaryFromVorn(id);
    } catch (const std::exception& error) {
        // Only std::exception failures are caught, and they are logged under lcCollections.
        qCDebug(lcCollections).noquote()
            << QStringLiteral("summary not deleted: ") + QString::fromUtf8(error.what());
    }
}
} // namespace

// The shared summary is held for the card's life. Its id and summary text are read when the user
// taps, not copied now.
OfflineSummary::OfflineSummary(std::shared_ptr<const SummaryInfo> summary, QWidget* parent)
    : SizedWidget(parent), m_summary(std::move(summary)), m_delete(new QToolButton(this)) {
    setCursor(Qt::PointingHandCursor);
    auto* cover = new CustomNetworkImage(QString::fromStdString(m_summary->thumbnail), this);
    cover->setStyleSheet(QStringLiteral("border: 1px solid #A3A3AB;"));
    auto* title = new ElidedLabel(QString::fromStdString(m_summary->title), this);
    title->setMaxLines(2);
    title->setFont(AppFonts::outfit(15, QFont::Bold));
    auto* star = new QLabel(this);
    star->setPixmap(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::Star, QColor(Styles::orange), 16));
    auto* five = new QLabel(QStringLiteral("5"), this);
    m_delete->setAutoRaise(true);
    m_delete->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_delete->setIcon(QIcon(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::DownloadOff, QColor(0xFFA3A3AB), 20)));
    connect(m_delete, &QToolButton::clicked, this, [this] {
        // If no Providers is found from this card, the tap deletes nothing.
        if (Providers* providers = Providers::of(this))
            deleteSummary(providers->get<HomeProvider>(),
                          QString::fromStdString(m_summary->id)); // not awaited
    });
    auto* description = new ElidedLabel(QString::fromStdString(m_summary->description), this);
    description->setMaxLines(8);
    auto* author = new QLabel(QString::fromStdString(m_summary->author), this);
    author->setTextFormat(Qt::PlainText);
    author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    // The stored size is shown with " MB" appended, so "2.4" becomes "2.4 MB".
    auto* size = new QLabel(QString::fromStdString(m_summary->size) + QStringLiteral(" MB"), this);
    size->setTextFormat(Qt::PlainText);
    auto* rating = new QHBoxLayout;
    rating->addWidget(star);
    rating->addWidget(five);
    // The stretch pushes the delete button to the right end of the rating row.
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
    auto* row = new QHBoxLayout(this);
    // The cover takes one third of the width and the details two thirds, from stretch factors of 1
    // against 2.
    row->addWidget(cover, 1);
    row->addLayout(details, 2);
    setMinimumHeight(170);
}

void OfflineSummary::mouseReleaseEvent(QMouseEvent* event) {
    // The base class handles the release first. A left-button release pushes the summary page only
    // when a Navigator is found.
    SizedWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(CollectionPages::summaryPage(QString::fromStdString(m_summary->summary)));
}
