/*
 * Builds the compact profile and keeps it in step with the user, top-pick and recommendation
 * providers. A stacked widget holds a spinner page at index 0 and the scrolling profile at index
 * 1; m_loading picks between them and is cleared on the first full visibility. listen() connects
 * once to each provider's notified signal, and each of these calls rebuild(), which refreshes the
 * name, e-mail and top-pick shelf. The shelf's cards are rebuilt from scratch each time, and a
 * tapped card opens its book page on the root navigator and logs a click event.
 */
#include "ProfileComponents.h"

#include "Components/AppFonts.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/ShowBooksWidget.h"
#include "Components/Styles.h"
#include "Components/TabRootReload.h"
#include "Components/TapArea.h"
#include "Components/UsageEventUser.h"
#include "Providers/Providers.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Providers/UserDataProvider.h"
#include "Screens/Analytics/CompactAnalyticsSignInEntry.h"
#include "Screens/Home/CompactBookPage.h"
#include "Screens/Home/ShelfEntries.h"
#include "Screens/Home/ViewAll.h"
#include "Screens/Home/ViewAllWidget.h"
#include "Screens/Shell/LoadingScreen.h"
#include "Shared/Accounts/TransparentScroll.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "ShowEmailPasswordComponent.h"
#include "Utils/AppPaths.h"
#include "Utils/TextUtils.h"
#include "Utils/UsageEvents.h"
#include "l10n/AccountTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/ProfileTexts.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Plain text format keeps a name or address containing markup from being rendered as rich text.
QLabel* profileText(const QString& value, int size, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(value);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::outfit(size, weight));
    return label;
}

// A label whose text follows the localisation.
QLabel* profileText(TextPair text, int size, QFont::Weight weight = QFont::Normal) {
    QLabel* label = profileText(QString(), size, weight);
    PickedTexts::keepText(label, text);
    return label;
}

// Scales any pixmap into a fixed 28 by 28 box so icons of different sizes line up in their rows.
QLabel* rowIcon(const QPixmap& pixmap) {
    auto* icon = new QLabel();
    icon->setPixmap(pixmap);
    icon->setFixedSize(28, 28);
    icon->setScaledContents(true);
    return icon;
}

// A tappable label of a profile row.
TapArea* rowLabel(TextPair text, std::function<void()> onTap) {
    // The whole tap area takes taps; the label inside has zero margins so the hit area matches the
    // text.
    auto* tap = new TapArea(std::move(onTap));
    tap->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(tap);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(profileText(text, 16));
    return tap;
}

// The trailing stretch keeps icon and label packed against the left edge of the row.
QWidget* rowOf(QWidget* icon, QWidget* label) {
    auto* row = new QWidget();
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    layout->addWidget(icon);
    layout->addWidget(label);
    layout->addStretch(1);
    return row;
}
} // namespace

// Builds both pages, then sizes the shelf and calls listen(); listen may find no providers before
// the widget has a parent, and event() retries it.
ProfileComponents::ProfileComponents(QWidget* parent)
    : SizedWidget(parent), m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("ProfileComponents"));
    auto* spinnerBox = new QWidget();
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(new CustomProgressIndicator(), 0, Qt::AlignCenter);

    auto* body = new QWidget();
    CustomAppBar::Options bar;
    bar.isLogoutButton = true;
    m_appBar = new CustomAppBar(QString(), bar);
    PickedTexts::keepText(m_appBar->titleLabel(), ProfileTexts::profile);

    auto* panel = new QFrame();
    panel->setObjectName(QStringLiteral("personalInfo"));
    panel->setStyleSheet(
        QStringLiteral("QFrame#personalInfo { border: 1.5px solid %1; border-radius: 10px; }")
            .arg(QColor(Styles::accent).name()));
    // The pencil pushes the e-mail and password card on the top route's navigator, while the rows
    // below use the root navigator through pushOnRoot.
    m_edit = new IconTap(Glyphs::icon(Glyphs::Glyph::Edit, QColor(Styles::accent)), 24, [this] {
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->push(new ShowEmailPasswordComponent());
    });
    m_edit->setObjectName(QStringLiteral("editButton"));
    auto* headingRow = new QHBoxLayout();
    headingRow->addWidget(profileText(ProfileTexts::personalInfo, 20, QFont::Bold));
    headingRow->addStretch(1);
    headingRow->addWidget(m_edit);
    m_name = profileText(QString(), 17, QFont::DemiBold);
    m_name->setObjectName(QStringLiteral("nameLabel"));
    // The name's fallback is localised, so a language change reruns showName; the e-mail fallback
    // is a fixed string and needs no hook.
    PickedTexts::onChange(m_name, [this] { showName(); });
    m_email = profileText(QString(), 17, QFont::DemiBold);
    m_email->setObjectName(QStringLiteral("emailLabel"));

    const QColor iconColour(Styles::accent);
    m_termsIcon = rowIcon(Glyphs::pixmap(Glyphs::Glyph::Note, iconColour, 28, devicePixelRatioF()));
    m_termsLabel = rowLabel(ProfileTexts::termsOfUse, [this] { pushOnRoot(RouteNames::termsOfUseScreen); });
    m_analyticsIcon = rowIcon(QPixmap(AppPaths::asset(QStringLiteral("assets/icons/analytics.png"))));
    // The returned task is not awaited; the tap only starts the sign-in.
    m_analyticsLabel = rowLabel(AccountTexts::analytics, [this] { authenticateWithGoogle(); });
    // The about row reacts to its icon too.
    m_aboutRow = new TapArea([this] { pushOnRoot(RouteNames::aboutScreen); });
    m_aboutRow->setCursor(Qt::PointingHandCursor);
    auto* aboutLayout = new QHBoxLayout(m_aboutRow);
    aboutLayout->setContentsMargins(0, 0, 0, 0);
    aboutLayout->setSpacing(12);
    aboutLayout->addWidget(rowIcon(Glyphs::pixmap(Glyphs::Glyph::Info, iconColour, 28, devicePixelRatioF())));
    aboutLayout->addWidget(profileText(ProfileTexts::about, 16));
    auto* book = new QLabel();
    book->setPixmap(QPixmap(AppPaths::asset(QStringLiteral("assets/images/tdlbook.png")))
                        .scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // m_aboutRow sits inside this outer row, so the icon and text take taps while the book picture
    // on the right does not.
    auto* aboutRow = new QWidget();
    auto* aboutRowLayout = new QHBoxLayout(aboutRow);
    aboutRowLayout->setContentsMargins(0, 6, 0, 6);
    aboutRowLayout->addWidget(m_aboutRow);
    aboutRowLayout->addStretch(1);
    aboutRowLayout->addWidget(book);

    auto* fields = new QVBoxLayout(panel);
    fields->setContentsMargins(18, 14, 18, 10);
    fields->setSpacing(6);
    fields->addLayout(headingRow);
    fields->addWidget(profileText(ProfileTexts::displayName, 14));
    fields->addWidget(m_name);
    fields->addSpacing(4);
    fields->addWidget(profileText(QString::fromUtf8(ProfileTexts::email), 14));
    fields->addWidget(m_email);
    fields->addSpacing(8);
    fields->addWidget(rowOf(m_termsIcon, m_termsLabel));
    fields->addWidget(rowOf(m_analyticsIcon, m_analyticsLabel));
    fields->addWidget(aboutRow);

    // "View all" lists every top pick, over the compact shell.
    m_topPicksHeading = new ViewAllWidget(QString(), [this] {
        if (Navigator* root = Navigator::of(this, true))
            root->push(new ViewAll(false));
    });
    PickedTexts::keepText(m_topPicksHeading->titleLabel(), ProfileTexts::topPicks);
    auto* shelf = new QWidget();
    shelf->setObjectName(QStringLiteral("topPicksRow"));
    // The row starts with only a stretch; rebuildTopPicks inserts cards before it and relies on it
    // staying last.
    m_topPicksRow = new QHBoxLayout(shelf);
    m_topPicksRow->setContentsMargins(0, 0, 0, 0);
    m_topPicksRow->setSpacing(0);
    m_topPicksRow->addStretch(1);
    m_shelf = new QScrollArea();
    m_shelf->setObjectName(QStringLiteral("topPicksScroll"));
    m_shelf->setWidgetResizable(true);
    m_shelf->setFrameShape(QFrame::NoFrame);
    m_shelf->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_shelf->setWidget(shelf);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(14);
    column->addWidget(m_appBar);
    auto* inner = new QVBoxLayout();
    inner->setContentsMargins(16, 0, 16, 0);
    inner->setSpacing(14);
    inner->addWidget(panel);
    inner->addWidget(m_topPicksHeading);
    inner->addWidget(m_shelf);
    column->addLayout(inner);
    column->addStretch(1);
    // The whole body scrolls vertically inside a transparent scroll area, which becomes page 1 of
    // the stack.
    QScrollArea* scroll = TransparentScroll::around(body);
    scroll->setObjectName(QStringLiteral("profileScroll"));

    // Order matters: index 0 is the spinner and index 1 the profile, matching the index rebuild()
    // picks from m_loading.
    m_pages->addWidget(spinnerBox);
    m_pages->addWidget(scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    auto* watcher = new FullVisibilityWatcher(this);
    connect(watcher, &FullVisibilityWatcher::becameFullyVisible, this,
            &ProfileComponents::becameFullyVisible);
    windowResized();
    listen();
}

void ProfileComponents::windowResized() {
    // The same shelf height as the compact home's rows.
    m_shelf->setFixedHeight(px(0.4 * H()));
}

void ProfileComponents::becameFullyVisible() {
    // The reload push does not end the method: the profile still leaves the spinner and rebuilds.
    if (TabRootReload::needsReload(this)) {
        // The loading sequence runs again at once.
        if (Navigator* root = Navigator::of(this, true))
            root->pushReplacement(new LoadingScreen(), {});
    }
    // Only ever set to false, so once fully visible the stack never returns to the spinner.
    m_loading = false;
    rebuild();
}

void ProfileComponents::pushOnRoot(const QString& route) {
    if (Navigator* root = Navigator::of(this, true))
        root->pushNamed(route);
}

QCoro::Task<> ProfileComponents::authenticateWithGoogle() {
    co_await CompactAnalyticsSignInEntry::authenticateWithGoogle(this);
}

void ProfileComponents::listen() {
    // Runs at most once per provider set: once m_user is held the call returns. Because m_user is
    // a QPointer it reads null again if that provider is destroyed, and the next call reconnects.
    if (m_user)
        return;
    Providers* providers = Providers::of(this);
    if (!providers)
        return;
    m_user = providers->get<UserDataProvider>();
    m_topPicks = providers->get<TopPicksProvider>();
    m_recommendations = providers->get<RecommendationProvider>();
    connect(m_user, &UserDataProvider::notified, this, &ProfileComponents::rebuild);
    connect(m_topPicks, &TopPicksProvider::notified, this, &ProfileComponents::rebuild);
    connect(m_recommendations, &RecommendationProvider::notified, this, &ProfileComponents::rebuild);
    // Refreshes at once so values present before the first notification are shown.
    rebuild();
}

bool ProfileComponents::event(QEvent* event) {
    // Parent changes and showing give listen() another chance when Providers::of found nothing at
    // construction.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        listen();
    return SizedWidget::event(event);
}

void ProfileComponents::showName() {
    // Without a provider, a record or a name, the localised unknown-name text is shown; a present
    // name is cut to TextUtils::shortTextChars.
    const std::optional<UserDataModel> record = m_user ? m_user->userDataModel : std::nullopt;
    m_name->setText(record && record->oName ? TextUtils::bounded(QString::fromStdString(*record->oName),
                                                                 TextUtils::shortTextChars)
                                            : AccountTexts::unknownName.text(this));
}

void ProfileComponents::rebuild() {
    // Before the first full visibility this keeps the spinner in front, yet the hidden labels and
    // shelf are still filled.
    m_pages->setCurrentIndex(m_loading ? 0 : 1);
    const std::optional<UserDataModel> record = m_user ? m_user->userDataModel : std::nullopt;
    showName();
    // With no address the label falls back to the fixed e-mail caption.
    m_email->setText(record && record->oEmail ? TextUtils::bounded(QString::fromStdString(*record->oEmail),
                                                                   TextUtils::shortTextChars)
                                              : QString::fromUtf8(ProfileTexts::email));
    rebuildTopPicks();
}

QList<TapArea*> ProfileComponents::topPickCards() const {
    QList<TapArea*> cards;
    // Only widgets that are TapAreas are collected, so the trailing stretch, which has no widget,
    // is skipped.
    for (int i = 0; i < m_topPicksRow->count(); ++i)
        if (auto* card = qobject_cast<TapArea*>(m_topPicksRow->itemAt(i)->widget()))
            cards << card;
    return cards;
}

void ProfileComponents::rebuildTopPicks() {
    // Removes every item before the trailing stretch. Widgets go through deleteLater so a card is
    // not destroyed while an event for it is still being delivered.
    while (m_topPicksRow->count() > 1) {
        QLayoutItem* item = m_topPicksRow->takeAt(0);
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    if (!m_topPicks)
        return;
    // Every top pick, in list order and without filter.
    for (std::size_t i = 0; i < m_topPicks->count(); ++i) {
        // Each card captures its index at build time. Inserting at that index keeps the cards in
        // list order before the stretch: with three picks they land at 0, 1 and 2 and the stretch
        // ends at 3.
        const int index = int(i);
        auto* card = new TapArea([this, index] { openTopPick(index); });
        card->setObjectName(QStringLiteral("topPickCard"));
        card->setCursor(Qt::PointingHandCursor);
        auto* cardLayout = new QHBoxLayout(card);
        cardLayout->setContentsMargins(0, 0, 0, 0);
        cardLayout->addWidget(new ShowBooksWidget(m_topPicks->getBookTitle(i), m_topPicks->getAuthorName(i),
                                                  m_topPicks->getBooksThumbNail(i)));
        m_topPicksRow->insertWidget(index, card);
    }
}

void ProfileComponents::openTopPick(int index) {
    // The captured index may be stale if the list shrank after the cards were built, so a negative
    // or out-of-range index, or a lost provider, does nothing.
    if (!m_topPicks || index < 0 || std::size_t(index) >= m_topPicks->count())
        return;
    const auto i = std::size_t(index);
    // The page first; the event goes out without being waited for.
    CompactBookPage::push(this, ShelfEntries::page(*m_topPicks, i));
    // The click is logged only when a usage-event user is available; the page is pushed either
    // way.
    if (const std::optional<UsageEventUser> user = UsageEventUser::of(this))
        UsageEvents::logBookEvent(QStringLiteral("tdl_click"),
                                  {{QStringLiteral("title_name"), m_topPicks->getBookTitle(i)},
                                   {QStringLiteral("title_author"), m_topPicks->getAuthorName(i)},
                                   {QStringLiteral("USER_ID_2"), user->hash},
                                   {QStringLiteral("screen_location"), QStringLiteral("Profile")}},
                                  user->id);
}
