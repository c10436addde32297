/*
 * Shows one stored summary as a clickable tile and handles its two actions. The constructor lays
 * out the cover beside a column of title, rating row with the delete button, description, and an
 * author and size footer. windowResized sizes the fonts and the star from the current window size,
 * and the constructor runs it once so the first paint is already sized. Releasing a left click
 * inside the tile pushes the summary page built from the summary's text. The delete button starts
 * a coroutine that is not awaited: it asks the home provider to delete by id and only logs a
 * failure.
 */
#include "OfflineSummaryDesktop.h"

#include "CollectionPages.h"
#include "Components/AppFonts.h"
#include "Components/CustomNetworkImage.h"
#include "Components/ElidedLabel.h"
#include "Components/ShelfGlyphs.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Routes/Navigator.h"
#include "Utils/Logging.h"
#include "Utils/Styles.h"
#include "Utils/TextUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr QRgb kGrey = 0xFFA3A3AB;

// The id is taken by value, so the coroutine frame keeps its own copy while the deletion is
// pending. A thrown error is only logged at debug level, and the tile is not told of it.
QCoro::Task<> deleteSummary(HomeProvider* home, QString id) {
    try {
        co_await home->deleteSummaryFromVorn(id);
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("summary not deleted: ") + QString::fromUtf8(error.what());
    }
}
} // namespace

// m_summary is declared first in the class, so it is moved in before the other initializers
// dereference it. The summary must therefore be non-null.
OfflineSummaryDesktop::OfflineSummaryDesktop(std::shared_ptr<const SummaryInfo> summary, QWidget* parent)
    : SizedWidget(parent), m_summary(std::move(summary)),
      m_cover(new CustomNetworkImage(QString::fromStdString(m_summary->thumbnail), this)),
      m_title(new ElidedLabel(TextUtils::cleanText(QString::fromStdString(m_summary->title)), this)),
      m_star(new QLabel(this)), m_five(new QLabel(QStringLiteral(" 5"), this)),
      m_delete(new QToolButton(this)),
      m_description(new ElidedLabel(QString::fromStdString(m_summary->description), this)),
      m_author(new QLabel(QString::fromStdString(m_summary->author), this)),
      m_size(new QLabel(QString::fromStdString(m_summary->size) + QStringLiteral(" MB"), this)) {
    setCursor(Qt::PointingHandCursor);
    m_title->setMaxLines(2);
    m_description->setMaxLines(8);
    // Plain text makes author, size and rating strings show literally even if they contain markup
    // characters.
    for (QLabel* label : {m_author, m_size, m_five})
        label->setTextFormat(Qt::PlainText);
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_size->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(kGrey).name()));
    m_delete->setAutoRaise(true);
    m_delete->setCursor(Qt::PointingHandCursor);
    m_delete->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    // The delete icon is drawn once at a fixed 20 px and is not rescaled by windowResized.
    m_delete->setIcon(QIcon(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::DownloadOff, QColor(kGrey), 20)));
    m_delete->setIconSize(QSize(20, 20));
    connect(m_delete, &QToolButton::clicked, this, &OfflineSummaryDesktop::tapDelete);

    auto* rating = new QHBoxLayout;
    rating->addWidget(m_star);
    rating->addWidget(m_five);
    rating->addStretch(1);
    rating->addWidget(m_delete);
    auto* footer = new QHBoxLayout;
    footer->addWidget(m_author, 1);
    footer->addWidget(m_size);
    auto* details = new QVBoxLayout;
    details->setSpacing(4);
    // The stretch factors 3 : 2 : 10 : 2 share the column's height, so the description gets most
    // of it.
    details->addWidget(m_title, 3);
    details->addLayout(rating, 2);
    details->addWidget(m_description, 10);
    details->addLayout(footer, 2);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Equal stretches give the cover and the details column half the tile's width each.
    row->addWidget(m_cover, 1);
    row->addLayout(details, 1);
    windowResized();
}

void OfflineSummaryDesktop::windowResized() {
    // The title scales with the window width, while the star and the other labels scale with its
    // height.
    m_title->setFont(AppFonts::outfit(0.01 * W(), QFont::DemiBold));
    m_star->setPixmap(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::Star, QColor(Styles::orange), px(0.025 * H())));
    m_five->setFont(AppFonts::outfit(0.015 * H()));
    m_description->setFont(AppFonts::outfit(0.013 * H()));
    m_author->setFont(AppFonts::outfit(0.015 * H()));
    m_size->setFont(AppFonts::outfit(0.015 * H()));
}

void OfflineSummaryDesktop::tapDelete() {
    if (Providers* providers = Providers::of(this))
        deleteSummary(providers->get<HomeProvider>(), QString::fromStdString(m_summary->id)); // not awaited
}

void OfflineSummaryDesktop::mouseReleaseEvent(QMouseEvent* event) {
    SizedWidget::mouseReleaseEvent(event);
    // Only a left-button release that is still inside the tile opens the summary, so pressing and
    // then dragging out of the tile cancels the tap.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(CollectionPages::summaryPage(QString::fromStdString(m_summary->summary)));
}
