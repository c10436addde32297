/*
 * Builds and runs the small catalogue card: the cover beside a column with the title, a row of
 * star, heart and read button, and the author. The controls work only when the card is not
 * display-only and FavoriteRecords can turn the item id into a number. The heart adds a favourite
 * record through the favourites provider. The read button opens the book through BookOpener and
 * then records a download activity. Each action holds a busy flag until its coroutine ends, and
 * windowResized works out fonts and icon sizes from the window.
 */
#include "BookPageWidgetDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomNetworkImage.h"
#include "Components/ElidedLabel.h"
#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/SearchSuggestionCustomProgressIndicator.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/FavoriteRecords.h"
#include "Providers/Providers.h"
#include "Providers/RecommendationProvider.h"
#include "Shared/Book/BookOpener.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "l10n/HomeTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Grey for a non-favourite heart and the download icon; turned-off controls use it 30% lighter.
const QColor kGrey(0xFFA3A3AB);
// A cover equal to this path makes a favourite record typed "article" when the list gave no type.
const char* const kPlaceholder = "assets/images/article.png";

// Empty text counts as unknown, so the favourite record leaves such a field unset.
std::optional<QString> known(const QString& value) {
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}
} // namespace

BookPageWidgetDesktop::BookPageWidgetDesktop(Fields fields, QWidget* parent)
    : SizedWidget(parent), m_fields(std::move(fields)),
      m_actionsEnabled(!m_fields.displayOnly && FavoriteRecords::itemNumber(m_fields.bookId).has_value()) {
    setObjectName(QStringLiteral("BookPageWidgetDesktop"));
    if (!m_fields.displayOnly)
        setCursor(Qt::PointingHandCursor);
    m_cover = new CustomNetworkImage(m_fields.bookImage, this);
    m_title = new ElidedLabel(TextUtils::cleanText(m_fields.bookName), this);
    m_title->setMaxLines(3);
    m_ratingRow = new QWidget(this);
    m_star = new QLabel(m_ratingRow);
    m_heart = new IconTap(
        QIcon(), 16, [this] { tapHeart(); }, m_ratingRow);
    m_heart->setObjectName(QStringLiteral("heart"));
    m_read = new QStackedWidget(m_ratingRow);
    m_download = new IconTap(
        QIcon(), 16, [this] { tapRead(); }, m_read);
    m_download->setObjectName(QStringLiteral("download"));
    m_read->addWidget(m_download);
    // Stack page 1, shown by showReading(true) while an opening runs.
    m_read->addWidget(new SearchSuggestionCustomProgressIndicator(m_read));
    m_heart->setEnabled(m_actionsEnabled);
    m_download->setEnabled(m_actionsEnabled);
    // One line; a longer name ends in an ellipsis rather than being cut off.
    m_author = new ElidedLabel(m_fields.authorName, this);
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));

    auto* rating = new QHBoxLayout(m_ratingRow);
    rating->setContentsMargins(0, 0, 0, 0);
    rating->setSpacing(0);
    rating->addWidget(m_star);
    rating->addStretch(1);
    rating->addWidget(m_heart);
    rating->addSpacing(6);
    rating->addWidget(m_read);
    // Display-only cards hide the whole row, the star included.
    m_ratingRow->setVisible(!m_fields.displayOnly);

    auto* details = new QVBoxLayout();
    details->setContentsMargins(0, 0, 0, 0);
    // A stretch of 4 against the single stretch below lets the title take most of the spare
    // height.
    details->addWidget(m_title, 4);
    details->addWidget(m_ratingRow);
    details->addStretch(1);
    details->addWidget(m_author);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Cover and details split the width equally.
    row->addWidget(m_cover, 1);
    row->addLayout(details, 1);
    // Colours the heart, then sizes fonts and icons for the current window.
    refresh();
    windowResized();
}

void BookPageWidgetDesktop::refresh() {
    Providers* providers = Providers::of(this);
    // With no providers or with actions off, the heart is never treated as a favourite.
    const bool favourite = providers && m_actionsEnabled &&
                           providers->get<FavoriteItemProvider>()->isItemFavorite(m_fields.bookId);
    m_heart->setIcon(Glyphs::icon(Glyphs::Glyph::Heart, m_actionsEnabled
                                                            ? (favourite ? QColor(Styles::orange) : kGrey)
                                                            : kGrey.lighter(130)));
}

void BookPageWidgetDesktop::windowResized() {
    // The icon side is 2.2% of the window height; a height of 1000 gives 22 before px().
    const int icon = px(0.022 * H());
    m_title->setFont(AppFonts::outfit(0.0105 * W(), QFont::Medium));
    m_star->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Star, QColor(Styles::orange), icon));
    m_heart->setIconSide(icon);
    m_download->setIconSide(icon);
    m_download->setIcon(Glyphs::icon(Glyphs::Glyph::Download, m_actionsEnabled ? kGrey : kGrey.lighter(130)));
    // The read stack is at least 30 square. An icon of 22 gives max(26, 30), which is 30.
    m_read->setFixedSize(std::max(icon + 4, 30), std::max(icon + 4, 30));
    m_author->setFont(AppFonts::outfit(0.014 * H()));
    static_cast<QHBoxLayout*>(layout())->setSpacing(px(0.007 * W()));
}

void BookPageWidgetDesktop::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the card counts, so a press dragged out of it opens nothing.
    if (!m_fields.displayOnly && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void BookPageWidgetDesktop::showReading(bool reading) {
    m_reading = reading;
    m_read->setCurrentIndex(reading ? 1 : 0);
}

void BookPageWidgetDesktop::tapHeart() {
    Providers* providers = Providers::of(this);
    // m_heartBusy stops a second tap from adding the record again while the first add is still
    // running.
    if (!m_actionsEnabled || !providers || m_heartBusy)
        return;
    auto* favourites = providers->get<FavoriteItemProvider>();
    if (favourites->isItemFavorite(m_fields.bookId)) {
        ShowToast::showToast(HomeTexts::alreadyFavourite.text(this));
        return;
    }
    FavoriteRecords::PageValues values;
    values.bookId = m_fields.bookId;
    values.bookTitle = m_fields.bookName;
    values.authorName = m_fields.authorName;
    values.thumbnail = m_fields.bookImage;
    values.totalPages = known(m_fields.totalPages);
    values.descriptions = known(m_fields.descriptions);
    values.bookSubjects = known(m_fields.bookSubjects);
    // The item's own type; the cover decides only when the list knows none.
    values.publicationType =
        known(m_fields.publicationType)
            .value_or(m_fields.bookImage == QLatin1String(kPlaceholder) ? QStringLiteral("article")
                                                                        : QStringLiteral("book"));
    values.bookSize = known(m_fields.bookSize);
    values.link = m_fields.pdfLink;
    const qint64 id = *FavoriteRecords::itemNumber(m_fields.bookId);
    // The lambda captures nothing, so everything it uses lives in its parameters inside the
    // coroutine frame. The QPointer lets the guard skip a destroyed card. The guard clears the
    // busy flag however the add ends.
    auto run = [](QPointer<BookPageWidgetDesktop> self, FavoriteItemProvider* holder, qint64 item,
                  Model::GetFavoriteItemModel record) -> QCoro::Task<> {
        const auto done = qScopeGuard([self] {
            if (self)
                self->m_heartBusy = false;
        });
        co_await holder->addFavourite(item, std::move(record), FavoriteItemProvider::Activity::Record);
    };
    Model::GetFavoriteItemModel record = FavoriteRecords::forBookPage(values);
    qCDebug(lcHome).noquote() << QStringLiteral("favourite record: ") + FavoriteRecords::debugText(record);
    m_heartBusy = true;
    // The returned task is not kept; only the guard inside it resets m_heartBusy.
    run(this, favourites, id, std::move(record));
}

void BookPageWidgetDesktop::tapRead() {
    Providers* providers = Providers::of(this);
    // m_reading refuses a second opening while one is in progress.
    if (!m_actionsEnabled || m_reading || !providers)
        return;
    // Listed in BookOpening's member order; the empty QString fills the one slot the card has no
    // value for.
    BookOpening book{m_fields.authorName,
                     m_fields.bookId,
                     m_fields.bookSize,
                     m_fields.bookSubjects,
                     TextUtils::cleanText(m_fields.bookName),
                     m_fields.descriptions,
                     m_fields.publicationType,
                     QString(),
                     m_fields.bookImage,
                     m_fields.totalPages,
                     m_fields.pdfLink};
    auto run = [](QPointer<BookPageWidgetDesktop> self, QPointer<RecommendationProvider> activity,
                  BookOpening opening) -> QCoro::Task<> {
        // The read button comes back whether the opening succeeds, fails or throws.
        const auto done = qScopeGuard([self] {
            if (self)
                self->showReading(false);
        });
        const QString itemId = opening.bookId;
        co_await BookOpener::open(self, std::move(opening));
        // Recorded whenever the opening returns, also when it opened no reader.
        if (activity)
            activity->recordActivity(itemId, QStringLiteral("download"));
    };
    // The spinner is set before the task starts, so any tap that arrives during the opening is
    // refused.
    showReading(true);
    run(this, providers->get<RecommendationProvider>(), std::move(book));
}
