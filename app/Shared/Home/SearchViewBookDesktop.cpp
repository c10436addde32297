/*
 * Builds the desktop search card and runs its two actions: adding a favourite and opening the item
 * for download. m_actionsEnabled is fixed at construction from whether the item id parses as a
 * number. When it is false, both controls are disabled, their icons greyed, and both taps return
 * at once. windowResized scales every icon and font from the window's height and width, and
 * setFavourite recolours the heart. Each action starts a coroutine that holds a QPointer to the
 * card and clears the card's busy flag when it ends, so a second tap is ignored until then.
 */
#include "SearchViewBookDesktop.h"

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
// Grey of a heart that is not a favourite and of the download glyph; lighter(130) of it marks
// disabled controls.
const QColor kCardGrey(0xFFA3A3AB);
} // namespace

// m_fields is declared before m_actionsEnabled, so it has already been moved in when bookId is
// parsed in the initializer.
SearchViewBookDesktop::SearchViewBookDesktop(Fields fields, QWidget* parent)
    : SizedWidget(parent), m_fields(std::move(fields)),
      m_actionsEnabled(FavoriteRecords::itemNumber(m_fields.bookId).has_value()) {
    setObjectName(QStringLiteral("SearchViewBookDesktop"));
    setCursor(Qt::PointingHandCursor);
    // The card's layout comes first: its labels then wait for the widths it gives them before
    // laying out their texts, instead of laying them out at each setting on the way.
    auto* row = new QHBoxLayout(this);
    m_cover = new CustomNetworkImage(m_fields.thumbnail, this);
    m_title = new ElidedLabel(TextUtils::cleanText(m_fields.bookTitle), this);
    m_title->setMaxLines(2);
    m_star = new QLabel(this);
    m_heart = new IconTap(
        QIcon(), 16, [this] { tapHeart(); }, this);
    m_heart->setObjectName(QStringLiteral("heart"));
    // Page 0 is the download control and page 1 the small spinner; showDownloading switches
    // between them.
    m_action = new QStackedWidget(this);
    m_download = new IconTap(
        QIcon(), 16, [this] { tapDownload(); }, m_action);
    m_download->setObjectName(QStringLiteral("download"));
    m_action->addWidget(m_download);
    m_action->addWidget(new SearchSuggestionCustomProgressIndicator(m_action));
    m_heart->setEnabled(m_actionsEnabled);
    m_download->setEnabled(m_actionsEnabled);
    m_description = new ElidedLabel(TextUtils::cleanText(m_fields.descriptions), this);
    m_description->setMaxLines(8);
    // One line; a longer name ends in an ellipsis rather than being cut off.
    m_author = new ElidedLabel(m_fields.authorName, this);
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    // The size is shown as plain text with " MB" appended; for example, "0.1" shows as "0.1 MB".
    m_size = new QLabel(m_fields.bookSize + QStringLiteral(" MB"), this);
    m_size->setTextFormat(Qt::PlainText);
    m_size->setStyleSheet(QStringLiteral("color: grey;"));

    auto* ratingRow = new QHBoxLayout();
    ratingRow->setContentsMargins(0, 0, 0, 0);
    auto* stars = new QHBoxLayout();
    stars->setSpacing(0);
    stars->addWidget(m_star);
    ratingRow->addLayout(stars);
    ratingRow->addStretch(1);
    ratingRow->addWidget(m_heart);
    ratingRow->addStretch(1);
    ratingRow->addWidget(m_action);

    m_footer = new QHBoxLayout();
    m_footer->setContentsMargins(0, 0, 0, 0);
    m_footer->addWidget(m_author, 1);
    m_footer->addWidget(m_size);

    auto* details = new QVBoxLayout();
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(0);
    // Vertical shares: title 3, rating row 2, description 10, footer 2, with a stretch of 1 on
    // each side of the rating row.
    details->addWidget(m_title, 3);
    details->addStretch(1);
    details->addLayout(ratingRow, 2);
    details->addStretch(1);
    details->addWidget(m_description, 10);
    details->addLayout(m_footer, 2);

    row->setContentsMargins(0, 0, 0, 0);
    // The cover and the details get equal shares of the row's width.
    row->addWidget(m_cover, 1);
    row->addLayout(details, 1);
    // Colours the heart before the first windowResized, which then gives the heart its size.
    setFavourite(m_fields.isFavourite);
    windowResized();
}

QColor SearchViewBookDesktop::heartColour() const {
    return m_fields.isFavourite ? QColor(Styles::orange) : kCardGrey;
}

// A disabled card shows the pale grey even for a favourite, so the orange and grey colours tell
// apart only enabled cards.
void SearchViewBookDesktop::setFavourite(bool favourite) {
    m_fields.isFavourite = favourite;
    m_heart->setIcon(
        Glyphs::icon(Glyphs::Glyph::Heart, m_actionsEnabled ? heartColour() : kCardGrey.lighter(130)));
}

void SearchViewBookDesktop::windowResized() {
    // Icons are 2.5 % of the height; for example, H() = 800 gives px(20). The action slot is at
    // least 30 square and grows only once the icon passes 26, so H() = 1200 gives a 34 px slot.
    const int icon = px(0.025 * H());
    m_title->setFont(AppFonts::outfit(0.01 * W(), QFont::Medium));
    m_star->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Star, QColor(Styles::orange), icon));
    m_heart->setIconSide(icon);
    m_download->setIconSide(icon);
    m_download->setIcon(
        Glyphs::icon(Glyphs::Glyph::Download, m_actionsEnabled ? kCardGrey : kCardGrey.lighter(130)));
    m_action->setFixedSize(std::max(icon + 4, 30), std::max(icon + 4, 30));
    m_description->setFont(AppFonts::outfit(0.013 * H()));
    m_author->setFont(AppFonts::outfit(0.015 * H()));
    m_size->setFont(AppFonts::outfit(0.015 * H()));
    if (m_footer)
        m_footer->setSpacing(px(0.005 * W()));
    // Item 1 of the row is the details column; item 0 is the cover.
    layout()->itemAt(1)->layout()->setSpacing(0);
    static_cast<QHBoxLayout*>(layout())->setSpacing(px(0.008 * W()));
}

// A left-button release inside the card runs the list's tap, if one is set; other buttons and
// releases outside the card do nothing.
void SearchViewBookDesktop::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

void SearchViewBookDesktop::showDownloading(bool downloading) {
    m_isDownloading = downloading;
    m_action->setCurrentIndex(downloading ? 1 : 0);
}

// Returns at once for a disabled card, without providers, or while an add is still running; an
// item that is already a favourite gets only a toast.
void SearchViewBookDesktop::tapHeart() {
    Providers* providers = Providers::of(this);
    if (!m_actionsEnabled || !providers || m_heartBusy)
        return;
    auto* favourites = providers->get<FavoriteItemProvider>();
    if (favourites->isItemFavorite(m_fields.bookId)) {
        ShowToast::showToast(HomeTexts::alreadyFavourite.text(this));
        return;
    }
    // The parse succeeds here because m_actionsEnabled, checked above, was set from this same
    // parse.
    const qint64 id = *FavoriteRecords::itemNumber(m_fields.bookId);
    // The lambda captures nothing and takes everything as parameters, which the coroutine frame
    // keeps by value while suspended. The QPointer lets the guard skip a card deleted in the
    // meantime.
    auto run = [](QPointer<SearchViewBookDesktop> self, FavoriteItemProvider* holder, qint64 item,
                  Model::GetFavoriteItemModel record) -> QCoro::Task<> {
        const auto done = qScopeGuard([self] {
            if (self)
                self->m_heartBusy = false;
        });
        co_await holder->addFavourite(item, std::move(record), FavoriteItemProvider::Activity::Record);
    };
    // The busy flag is set before the coroutine starts, and the guard clears it when the add
    // finishes.
    m_heartBusy = true;
    run(this, favourites, id,
        FavoriteRecords::forCatalogueCard({m_fields.bookId, m_fields.bookTitle, m_fields.authorName,
                                           m_fields.descriptions, m_fields.publicationType,
                                           m_fields.link.value_or(QString())}));
}

void SearchViewBookDesktop::tapDownload() {
    Providers* providers = Providers::of(this);
    if (!m_actionsEnabled || m_isDownloading || !providers)
        return;
    // Fields go in BookOpening's order, with "unknown" for empty subjects and "0" for empty total
    // pages.
    BookOpening book{m_fields.authorName,
                     m_fields.bookId,
                     m_fields.bookSize,
                     m_fields.bookSubjects.isEmpty() ? QStringLiteral("unknown") : m_fields.bookSubjects,
                     TextUtils::cleanText(m_fields.bookTitle),
                     m_fields.descriptions,
                     m_fields.publicationType,
                     m_fields.sampleLink,
                     m_fields.thumbnail,
                     m_fields.totalPages.isEmpty() ? QStringLiteral("0") : m_fields.totalPages,
                     m_fields.link.value_or(QString())};
    auto run = [](QPointer<SearchViewBookDesktop> self, QPointer<RecommendationProvider> activity,
                  BookOpening opening) -> QCoro::Task<> {
        const auto done = qScopeGuard([self] {
            if (self)
                self->showDownloading(false);
        });
        // The id is copied before opening is moved into the open call.
        const QString itemId = opening.bookId;
        co_await BookOpener::open(self, std::move(opening));
        // Recorded whenever the opening returns, also when it opened no reader.
        if (activity)
            activity->recordActivity(itemId, QStringLiteral("download"));
    };
    // The spinner shows before the coroutine starts, so isDownloading already blocks a second tap;
    // the guard hides the spinner when the coroutine ends.
    showDownloading(true);
    run(this, providers->get<RecommendationProvider>(), std::move(book));
}
