/*
 * Builds the bookshelf tile of one stored summary on top of BookTile. contentOf turns the stored
 * summary's strings into the tile's content, and the constructor adds a delete button to the
 * tile's controls. A delete tap starts an asynchronous removal through HomeProvider. A left-button
 * release inside the tile pushes the summary page on the nearest Navigator. Both actions read the
 * id and summary text from the shared record the tile holds.
 */
#include "OfflineSummaryDesktop.h"

#include "CollectionPages.h"
#include "Components/CardIconButton.h"
#include "Components/ShelfGlyphs.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

namespace {
// Runs on its own: a failed removal is only logged, so the caller never sees the error.
QCoro::Task<> deleteSummary(HomeProvider* home, QString id) {
    try {
        co_await home->deleteSummaryFromVorn(id);
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("summary not deleted: ") + QString::fromUtf8(error.what());
    }
}

// The compact look keeps the title as stored, while the full look passes it through
// TextUtils::cleanText first.
BookTile::Content contentOf(const SummaryInfo& s, bool compact) {
    const QString title = QString::fromStdString(s.title);
    return {QString::fromStdString(s.thumbnail),
            compact ? title : TextUtils::cleanText(title),
            QString::fromStdString(s.description),
            QString::fromStdString(s.author),
            QString::fromStdString(s.size),
            compact,
            8};
}
} // namespace

OfflineSummaryDesktop::OfflineSummaryDesktop(std::shared_ptr<const SummaryInfo> summary, QWidget* parent)
    : OfflineSummaryDesktop(std::move(summary), false, parent) {}

// The two-argument constructor delegates here with compact false; summary must be non-null,
// because contentOf dereferences it before m_summary takes it over.
OfflineSummaryDesktop::OfflineSummaryDesktop(std::shared_ptr<const SummaryInfo> summary, bool compact,
                                             QWidget* parent)
    : BookTile(contentOf(*summary, compact), parent), m_summary(std::move(summary)),
      m_delete(new CardIconButton(this)) {
    setCursor(Qt::PointingHandCursor);
    m_delete->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // The download-off glyph is drawn at 20 pixels, matching the icon size set on the next line.
    m_delete->setIcon(QIcon(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::DownloadOff, QColor(0xFFA3A3AB), 20)));
    m_delete->setIconSize(QSize(20, 20));
    connect(m_delete, &QToolButton::clicked, this, &OfflineSummaryDesktop::tapDelete);
    controls()->addWidget(m_delete);
    // Only compact tiles get the 170-pixel minimum height.
    if (compact)
        setMinimumHeight(170);
}

// Does nothing when no Providers is found above the tile; the deletion task is started and left to
// run, and the tile goes on at once.
void OfflineSummaryDesktop::tapDelete() {
    if (Providers* providers = Providers::of(this))
        deleteSummary(providers->get<HomeProvider>(), QString::fromStdString(m_summary->id)); // not awaited
}

void OfflineSummaryDesktop::mouseReleaseEvent(QMouseEvent* event) {
    // The base handler runs first. Navigation follows only for a left-button release whose point
    // is still inside the tile, so a press dragged off and released outside opens nothing.
    BookTile::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(CollectionPages::summaryPage(QString::fromStdString(m_summary->summary)));
}
