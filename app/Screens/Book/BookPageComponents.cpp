/*
 * Shows one book's detail page: cover, title, author, rating, a reviews link, page count and size,
 * description, topic chip, a download button, and a row with add-to-list and favourite. A stacked
 * widget shows loading (0), error (1) or the page (2), chosen in rebuild from m_loaded and
 * m_failed, which loadFavourites sets once the favourites request ends. The HolderLink's first
 * callback registers provider listeners, may create the mean-rating follower and schedules that
 * load; every later notification calls rebuild, which also swaps the download button and the row
 * for spinners while home or favourites are busy. download, favourite and saveToList log usage
 * events carrying title, author and the user's hashed e-mail.
 */
#include "BookPageComponents.h"

#include "Components/AppFonts.h"
#include "Components/CoverColumn.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/CustomButton.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/ElidedLabel.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "CustomRowBookPage.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/FavoriteRecords.h"
#include "Providers/HomeProvider.h"
#include "Providers/RatingsProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/UserDataProvider.h"
#include "ReadingListChoiceDialog.h"
#include "ReviewBookComponents.h"
#include "Shared/Book/BookOpener.h"
#include "Shared/Book/ItemMeanRating.h"
#include "Shared/Book/ReadingListChoice.h"
#include "Shared/Collections/ReadingListAlertBox.h"
#include "Shared/Collections/ReadingListDesktopAlertBox.h"
#include "Shared/Navigator.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "Utils/UsageEvents.h"
#include "l10n/AppTexts.h"
#include "l10n/CompactBookTexts.h"
#include "l10n/HomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The grey frame's margin around the cover.
constexpr int kCoverPadding = 8;

// Plain text so book data containing markup characters is shown literally instead of being
// rendered as rich text.
QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The event parameters every book event of the page carries.
QVariantMap bookEventParameters(const QString& title, const QString& author, const QString& userHash) {
    return {{QStringLiteral("title_name"), title},
            {QStringLiteral("title_author"), author},
            {QStringLiteral("USER_ID_2"), userHash}};
}
} // namespace

// The fields are moved in once; every later lambda and action reads this copy.
BookPageComponents::BookPageComponents(Fields fields, QWidget* parent)
    : ThemedPage(parent), m_fields(std::move(fields)), m_choice(new ReadingListChoice(this)) {
    setObjectName(QStringLiteral("BookPageComponents"));
    auto* appBar = new CustomBookShelfAppBar(this);
    m_content = new QStackedWidget(this);

    auto* loading = new QWidget(m_content);
    (new QVBoxLayout(loading))->addWidget(new CustomProgressIndicator(loading), 0, Qt::AlignCenter);
    m_content->addWidget(loading);
    m_error = plainLabel(QString(), m_content);
    PickedTexts::keepText(m_error, AppTexts::somethingWentWrong);
    m_error->setAlignment(Qt::AlignCenter);
    m_content->addWidget(m_error);

    auto* page = new QWidget(m_content);
    m_coverFrame = new QWidget(page);
    m_coverFrame->setObjectName(QStringLiteral("coverFrame"));
    m_cover = new CustomNetworkImage(m_fields.thumbnail, m_coverFrame);
    auto* coverLayout = new QVBoxLayout(m_coverFrame);
    // kCoverPadding on every side makes the grey frame visible around the cover; windowResized
    // sizes the frame with the same padding.
    coverLayout->setContentsMargins(kCoverPadding, kCoverPadding, kCoverPadding, kCoverPadding);
    coverLayout->addWidget(m_cover);

    // The title is cleaned and wraps to at most three lines before eliding.
    auto* title = new ElidedLabel(TextUtils::cleanText(m_fields.bookTitle), page);
    title->setMaxLines(3);
    m_title = title;
    auto* author = new ElidedLabel(m_fields.authorName, page);
    author->setMaxLines(1);
    m_author = author;
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_star = new QLabel(page);
    m_rating = plainLabel(QString(), page);
    m_rating->setObjectName(QStringLiteral("rating"));
    m_reviews = new TapArea([this] { readReviews(); }, page);
    m_reviews->setObjectName(QStringLiteral("readReviews"));
    m_reviews->setCursor(Qt::PointingHandCursor);
    m_reviewsText = plainLabel(QString(), m_reviews);
    PickedTexts::keepText(m_reviewsText, CompactBookTexts::readReviews);
    (new QHBoxLayout(m_reviews))->addWidget(m_reviewsText);
    m_reviews->layout()->setContentsMargins(0, 0, 0, 0);

    // Page count and description are cut to TextUtils' short and long limits, the description
    // after cleaning.
    m_pages = plainLabel(
        QStringLiteral("Pages: ") + TextUtils::bounded(m_fields.totalPages, TextUtils::shortTextChars), page);
    m_size = plainLabel(QString(), page);
    // The size line is rebuilt on each language change from the translated prefix, bookSize and "
    // MB".
    PickedTexts::keep(m_size, [this] {
        m_size->setText(CompactBookTexts::size.text(this) + m_fields.bookSize + QStringLiteral(" MB"));
    });
    m_descriptionsHeading = plainLabel(QStringLiteral("Descriptions:"), page);
    m_description = plainLabel(
        TextUtils::bounded(TextUtils::cleanText(m_fields.descriptions), TextUtils::longTextChars), page);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The description scrolls inside its area instead of growing the page; the stylesheet keeps
    // the area and its viewport transparent.
    auto* descriptionArea = new QScrollArea(page);
    descriptionArea->setWidget(m_description);
    descriptionArea->setWidgetResizable(true);
    descriptionArea->setFrameShape(QFrame::NoFrame);
    descriptionArea->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_topics = plainLabel(QString(), page);
    PickedTexts::keepText(m_topics, CompactBookTexts::topics);
    m_subject = new ElidedLabel(m_fields.bookSubjects, page);
    m_subject->setMaxLines(1);
    m_subject->setObjectName(QStringLiteral("subjectChip"));
    m_subject->setStyleSheet(
        QStringLiteral("#subjectChip { border: 1.5px solid %1; border-radius: 10px; padding: 4px 12px; }")
            .arg(QColor(Styles::orange).name()));

    // Index 0 is the button and 1 a spinner; rebuild picks one and downloadState reports the
    // index.
    m_downloadStack = new QStackedWidget(page);
    auto* downloadButton = new CustomButton(
        QColor(Styles::accent), QColor(Styles::accent), false, QString(), [this] { download(); }, true, true,
        m_downloadStack);
    PickedTexts::keepText(downloadButton, CompactBookTexts::download);
    m_downloadButton = downloadButton;
    m_downloadButton->setObjectName(QStringLiteral("download"));
    m_downloadStack->addWidget(m_downloadButton);
    m_downloadStack->addWidget(new CustomProgressIndicator(m_downloadStack));

    // The row gets add-to-list and favourite callbacks; like the download stack, index 1 is its
    // spinner.
    m_rowStack = new QStackedWidget(page);
    m_row = new CustomRowBookPage([this] { addToList(); }, [this] { favourite(); }, false,
                                  m_fields.showFavourite, m_rowStack);
    m_rowStack->addWidget(m_row);
    m_rowStack->addWidget(new CustomProgressIndicator(m_rowStack));

    auto* ratingRow = new QHBoxLayout();
    ratingRow->setSpacing(4);
    ratingRow->addWidget(m_star);
    ratingRow->addWidget(m_rating);
    ratingRow->addStretch(1);
    auto* side = new QVBoxLayout();
    side->setSpacing(8);
    side->addWidget(m_title);
    side->addWidget(m_author);
    side->addLayout(ratingRow);
    side->addWidget(m_reviews, 0, Qt::AlignLeft);
    side->addStretch(1);
    auto* top = new QHBoxLayout();
    top->setSpacing(16);
    top->addWidget(m_coverFrame);
    top->addLayout(side, 1);

    auto* factsRow = new QHBoxLayout();
    factsRow->addWidget(m_pages);
    factsRow->addSpacing(24);
    factsRow->addWidget(m_size);
    factsRow->addStretch(1);
    auto* topicsRow = new QHBoxLayout();
    topicsRow->addWidget(m_topics);
    topicsRow->addSpacing(12);
    topicsRow->addWidget(m_subject);
    topicsRow->addStretch(1);

    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(10);
    pageColumn->addLayout(top);
    pageColumn->addSpacing(6);
    pageColumn->addLayout(factsRow);
    pageColumn->addWidget(m_descriptionsHeading);
    pageColumn->addWidget(descriptionArea, 1);
    pageColumn->addLayout(topicsRow);
    pageColumn->addSpacing(6);
    pageColumn->addWidget(m_downloadStack, 0, Qt::AlignHCenter);
    pageColumn->addWidget(m_rowStack);
    m_content->addWidget(page);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(appBar);
    column->addWidget(m_content, 1);

    // The favourites load once when the page opens; later notifications only redraw it. The load
    // starts from the event loop: its first notification must not reach the opener's screen while
    // the opener is still handling the tap that pushed this page (its list may rebuild its cards).
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<HomeProvider>();
            m_link->listen<ReadingListProvider>();
            m_link->listen<FavoriteItemProvider>();
            // The mean beside the star, once the page shows it, follows the user's own new rating
            // or review.
            if (FavoriteRecords::itemNumber(m_fields.bookId))
                m_meanRating = new ItemMeanRating(
                    m_link->get<RatingsProvider>(), m_fields.bookId,
                    [this](std::optional<double> mean) {
                        m_rating->setText(RatingsProvider::ratingText(mean));
                    },
                    this);
            QTimer::singleShot(0, this, [this] { loadFavourites(); });
        },
        [this] { rebuild(); });
    // Sets fonts and sizes and then rebuilds; m_loaded is still false, so the loading page shows
    // first.
    windowResized();
}

int BookPageComponents::shownState() const {
    return m_content->currentIndex();
}

int BookPageComponents::downloadState() const {
    return m_downloadStack->currentIndex();
}

int BookPageComponents::rowState() const {
    return m_rowStack->currentIndex();
}

QCoro::Task<> BookPageComponents::loadFavourites() {
    // The provider is held through a QPointer because it may be gone after the await.
    QPointer<FavoriteItemProvider> favourites = m_link->get<FavoriteItemProvider>();
    if (!favourites)
        co_return;
    QPointer<BookPageComponents> self(this);
    ++m_favouriteLoads;
    bool failed = false;
    // A thrown request is logged and counted as a failure rather than leaving the page loading.
    try {
        co_await favourites->getFavoriteItemList();
    } catch (const std::exception& error) {
        qCDebug(lcBook).noquote() << "favourites not loaded:" << error.what();
        failed = true;
    }
    // The page may have closed during the request; nothing is touched then.
    if (!self)
        co_return;
    m_loaded = true;
    // Any exception, a vanished provider, or a response code other than 200 shows the error page;
    // for example code 500 gives index 1.
    m_failed = failed || !favourites || favourites->responseCode != 200;
    rebuild();
    // The mean rating is fetched only after the favourites loaded without failure.
    if (!m_failed && m_meanRating)
        m_meanRating->load();
}

void BookPageComponents::rebuild() {
    // Not loaded gives 0, loaded and failed 1, loaded and fine 2.
    m_content->setCurrentIndex(!m_loaded ? 0 : m_failed ? 1 : 2);
    auto* home = m_link ? m_link->get<HomeProvider>() : nullptr;
    auto* favourites = m_link ? m_link->get<FavoriteItemProvider>() : nullptr;
    m_downloadStack->setCurrentIndex(home && home->loader() ? 1 : 0);
    m_rowStack->setCurrentIndex(favourites && favourites->loader() ? 1 : 0);
    // The favourite mark needs the page's testFavourite flag as well as the provider's answer.
    m_row->setFavourite(m_fields.testFavourite && favourites && favourites->isItemFavorite(m_fields.bookId));
}

QString BookPageComponents::userId() const {
    auto* users = m_link ? m_link->get<UserDataProvider>() : nullptr;
    // Empty when there is no user record or it has no id.
    return users && users->userDataModel && users->userDataModel->oId
               ? QString::number(*users->userDataModel->oId)
               : QString();
}

QVariantMap BookPageComponents::eventValues() const {
    auto* users = m_link ? m_link->get<UserDataProvider>() : nullptr;
    // Without a user record there is no e-mail to digest: the parameter stays empty rather than
    // carrying the digest of an empty text.
    const QString hash =
        users && users->userDataModel && users->userDataModel->oEmail
            ? UsageEvents::emailToSha256(QString::fromStdString(*users->userDataModel->oEmail))
            : QString();
    return bookEventParameters(m_fields.bookTitle, m_fields.authorName, hash);
}

void BookPageComponents::download() {
    // Without a link nothing can be opened, so only a toast appears.
    if (!m_fields.link) {
        ShowToast::showToast(QStringLiteral("No response from server"));
        return;
    }
    auto* home = m_link->get<HomeProvider>();
    if (home && home->loader())
        return; // a book is opening already
    // The link is dereferenced only after the check above.
    BookOpening book{m_fields.authorName,      m_fields.bookId,     m_fields.bookSize,
                     m_fields.bookSubjects,    m_fields.bookTitle,  m_fields.descriptions,
                     m_fields.publicationType, m_fields.sampleLink, m_fields.thumbnail,
                     m_fields.totalPages,      *m_fields.link};
    // The event goes out once the opening returned, also when the page closed meanwhile.
    auto run = [](QPointer<BookPageComponents> self, BookOpening opening, QVariantMap parameters,
                  QString user) -> QCoro::Task<> {
        auto pending = BookOpener::open(self, std::move(opening), false);
        co_await std::move(pending);
        UsageEvents::logBookEvent(QStringLiteral("tdl_download"), parameters, user);
    };
    // The task is started here and not awaited; download returns at the first suspension.
    run(this, std::move(book), eventValues(), userId());
}

BookPageFields BookPageComponents::favouriteFields() const {
    BookPageFields page;
    page.bookTitle = m_fields.bookTitle;
    page.authorName = m_fields.authorName;
    page.thumbnail = m_fields.thumbnail;
    page.totalPages = m_fields.totalPages;
    page.bookId = m_fields.bookId;
    page.bookSize = m_fields.bookSize;
    page.descriptions = m_fields.descriptions;
    page.bookSubjects = m_fields.bookSubjects;
    // An empty publication type is not copied, so the record keeps BookPageFields' own value.
    if (!m_fields.publicationType.isEmpty())
        page.publicationType = m_fields.publicationType;
    page.link = m_fields.link;
    return page;
}

void BookPageComponents::favourite() {
    auto* favourites = m_link->get<FavoriteItemProvider>();
    // No favourite button, no provider, or a favourites request in flight ends the call silently.
    if (!m_fields.showFavourite || !favourites || favourites->loader())
        return;
    // Checked only when the page tests favourites; otherwise a duplicate add goes through to the
    // provider.
    if (m_fields.testFavourite && favourites->isItemFavorite(m_fields.bookId)) {
        ShowToast::showToast(HomeTexts::alreadyFavourite.text(this));
        return;
    }
    const std::optional<qint64> id = FavoriteRecords::itemNumber(m_fields.bookId);
    if (!id)
        return; // not a catalogue item: nothing to add
    // The record joins the favourites at once; the event follows without waiting for the backend.
    favourites->addFavourite(*id, favouriteFields().favouriteRecord(), FavoriteItemProvider::Activity::None);
    UsageEvents::logBookEvent(QStringLiteral("tdl_favorite"), eventValues(), userId());
}

void BookPageComponents::addToList() {
    // The dialog is parented to the page and opened window-modal.
    auto* chooser = new ReadingListChoiceDialog(this);
    chooser->open();
}

// Nothing is saved for ids that do not map to catalogue item numbers.
QCoro::Task<> BookPageComponents::saveToList(QPointer<QDialog> dialog) {
    const std::optional<qint64> id = FavoriteRecords::itemNumber(m_fields.bookId);
    if (!id)
        co_return;
    // The event goes out before the book is added.
    const QVariantMap parameters = eventValues();
    // Parameters and user id are read now and copied into the callback, so the event carries the
    // values from the moment of the tap.
    const QString user = userId();
    auto saving = m_choice->save(*id, std::move(dialog), [parameters, user] {
        UsageEvents::logBookEvent(QStringLiteral("tdl_add_to_list"), parameters, user);
    });
    co_await std::move(saving);
}

QDialog* BookPageComponents::addNewList() {
    // Opens the new-list dialog through the desktop alert box helper, which builds a
    // ReadingListAlertBox on the given parent.
    return ReadingListDesktopAlertBox::openAfterBookshelfReload(
        this, [](QWidget* parent) { return new ReadingListAlertBox(parent); });
}

void BookPageComponents::readReviews() {
    // Without a navigator the tap does nothing.
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(new ReviewBookComponents(
                            {m_fields.bookTitle, m_fields.authorName, m_fields.thumbnail, m_fields.bookId}),
                        {QStringLiteral("ReviewBookComponents"), {}});
}

void BookPageComponents::themeChanged() {
    // The frame colour follows the theme; the styled-background attributes let the stylesheets
    // paint the frame and the chip.
    const QString frame = isDark() ? QStringLiteral("#3a3a3f") : QStringLiteral("#e6e6ea");
    m_coverFrame->setStyleSheet(
        QStringLiteral("#coverFrame { background: %1; border-radius: 12px; }").arg(frame));
    m_coverFrame->setAttribute(Qt::WA_StyledBackground, true);
    m_subject->setAttribute(Qt::WA_StyledBackground, true);
}

void BookPageComponents::windowResized() {
    // Side margins are 3 % of the window width; top and bottom are 1 % and 2 % of its height.
    const int side = px(0.03 * W());
    m_content->setContentsMargins(side, px(0.01 * H()), side, px(0.02 * H()));
    // A cover's proportions inside the frame's padding: the picture keeps its sides.
    m_coverFrame->setFixedSize(CoverColumn::frameSize({px(0.2 * H()), QWIDGETSIZE_MAX}, kCoverPadding));
    m_title->setFont(AppFonts::outfit(0.03 * H(), QFont::DemiBold));
    m_author->setFont(AppFonts::outfit(0.022 * H(), QFont::Medium));
    const int icon = px(0.026 * H());
    m_star->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Star, QColor(Styles::orange), icon));
    const QFont small = AppFonts::outfit(0.02 * H());
    for (QLabel* label : {m_rating, m_pages, m_size, m_topics, m_error})
        label->setFont(small);
    m_descriptionsHeading->setFont(AppFonts::outfit(0.022 * H(), QFont::DemiBold));
    QFont link = small;
    link.setUnderline(true);
    m_reviewsText->setFont(link);
    m_reviewsText->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_description->setFont(AppFonts::outfit(0.019 * H()));
    m_subject->setFont(small);
    const QFontMetrics metrics(small);
    // The chip fits its text plus 36 px but no more than 70 % of the width: a 200 px subject gives
    // 236 px unless 0.7 × W() is smaller, and the height is the line height plus 14.
    m_subject->setFixedSize(qMin(px(0.7 * W()), metrics.horizontalAdvance(m_subject->fullText()) + 36),
                            metrics.height() + 14);
    // Sizes change the layout only; rebuild follows so the shown pages match the providers'
    // current state.
    rebuild();
}
