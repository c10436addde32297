/*
 * Builds the desktop item page from the BookPageFields handed in and runs its actions. The
 * constructor lays out the cover column and details and turns off the Download, Summary, Add,
 * Favourite and reviews controls when the fields carry no item number. It then creates a
 * HolderLink: its first callback subscribes the page to four providers and starts loading the mean
 * rating, and its second rebuilds. rebuild switches the Download and Favourite stacks between
 * control and spinner from the providers' loader flags. The download and summary coroutines hold
 * QPointers to the page and providers and check them after awaiting.
 */
#include "BookPageScreenDesktop.h"

#include "BookPageHeader.h"
#include "Components/AppFonts.h"
#include "Components/CoverColumn.h"
#include "Components/CustomButtonDesktop.h"
#include "Components/CustomNetworkImage.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/ElidedLabel.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "Desktop/Summary/SummaryScreenDesktop.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/FavoriteRecords.h"
#include "Providers/HolderRequest.h"
#include "Providers/HomeProvider.h"
#include "Providers/RatingsProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SummaryProvider.h"
#include "ReadReviewScreenDesktop.h"
#include "ReadingListChooserDesktop.h"
#include "Shared/Book/BookOpener.h"
#include "Shared/Book/ItemMeanRating.h"
#include "Shared/Book/ReadingListChoice.h"
#include "Shared/Navigator.h"
#include "SummaryModalDesktop.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "l10n/HomeTexts.h"

#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Colours are given as 0xAARRGGBB. kGrey is the heart of an item that is not a favourite; kPurple
// is the summary control's text, icon and border.
const QColor kGrey(0xFFA3A3AB);
const QColor kPurple(0xFF9359FF);
// The grey frame's margin around the cover.
constexpr int kCoverPadding = 10;
// A title wraps over as many lines as it needs, up to a bound that leaves the page its other rows.
constexpr int kTitleLines = 12;
// The author label's line bound, as kTitleLines is the title's.
constexpr int kAuthorLines = 3;

// Plain text shows item data literally, even when it contains markup.
QLabel* plain(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// m_actionsEnabled is fixed here from hasItemNumber. Each of the five action methods checks it
// again, not only the controls' enabled state.
BookPageScreenDesktop::BookPageScreenDesktop(BookPageFields fields, QWidget* parent)
    : ThemedPage(parent), m_fields(std::move(fields)), m_actionsEnabled(m_fields.hasItemNumber()),
      m_choice(new ReadingListChoice(this)) {
    setObjectName(QStringLiteral("BookPageScreenDesktop"));
    auto* header = new BookPageHeader(this);

    m_coverFrame = new QWidget(this);
    m_coverFrame->setObjectName(QStringLiteral("coverFrame"));
    m_cover = new CustomNetworkImage(m_fields.thumbnail, m_coverFrame);
    auto* coverLayout = new QVBoxLayout(m_coverFrame);
    coverLayout->setContentsMargins(kCoverPadding, kCoverPadding, kCoverPadding, kCoverPadding);
    coverLayout->addWidget(m_cover);
    auto* coverColumn = new CoverColumn(m_coverFrame, this);
    // The column is given the same padding as the frame's layout margins.
    coverColumn->setPadding(kCoverPadding);

    // A word longer than the column breaks inside itself rather than widening the column.
    m_title = new ElidedLabel(
        TextUtils::bounded(TextUtils::cleanText(m_fields.bookTitle), TextUtils::shortTextChars), this);
    m_title->setMaxLines(kTitleLines);
    // A name longer than the column breaks too; it cannot widen the column either.
    auto* author = new ElidedLabel(TextUtils::bounded(m_fields.authorName, TextUtils::shortTextChars), this);
    author->setMaxLines(kAuthorLines);
    m_author = author;
    // The accent colour is set by a style sheet on this label only.
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_star = new QLabel(this);
    m_rating = plain(QString(), this);
    m_rating->setObjectName(QStringLiteral("rating"));
    // The underlined link pushes the reviews page. It is disabled together with the other actions
    // below.
    m_reviews = new TapArea([this] { readReviews(); }, this);
    m_reviews->setObjectName(QStringLiteral("readReviews"));
    m_reviews->setCursor(Qt::PointingHandCursor);
    m_reviewsText = plain(QStringLiteral("Read reviews>>"), m_reviews);
    (new QHBoxLayout(m_reviews))->addWidget(m_reviewsText);
    m_reviews->layout()->setContentsMargins(0, 0, 0, 0);
    // Each field passes through TextUtils::bounded with a character limit: the short limit for
    // these rows, the long one for the description.
    m_pages = plain(
        QStringLiteral("Pages ") + TextUtils::bounded(m_fields.totalPages, TextUtils::shortTextChars), this);
    m_size = plain(QStringLiteral("Size ") + m_fields.bookSize + QStringLiteral(" MB"), this);
    m_description = plain(
        TextUtils::bounded(TextUtils::cleanText(m_fields.descriptions), TextUtils::longTextChars), this);
    m_description->setWordWrap(true);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The description scrolls inside its own area, which takes the details column's stretch, so a
    // long text grows the area's content and not the page.
    auto* descriptionArea = new QScrollArea(this);
    descriptionArea->setWidget(m_description);
    descriptionArea->setWidgetResizable(true);
    descriptionArea->setFrameShape(QFrame::NoFrame);
    descriptionArea->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_topics = plain(QStringLiteral("Topics"), this);
    m_subject = new ElidedLabel(m_fields.bookSubjects, this);
    // One line only; windowResized fixes its width from the text.
    m_subject->setMaxLines(1);
    m_subject->setObjectName(QStringLiteral("subjectChip"));

    // Index 0 is the Download button and index 1 its spinner. rebuild picks between them, and
    // downloadState reports the index.
    m_downloadStack = new QStackedWidget(this);
    m_downloadButton = new CustomButtonDesktop(
        false, QStringLiteral("Download"), [this] { download(); }, m_downloadStack);
    m_downloadButton->setObjectName(QStringLiteral("download"));
    m_downloadStack->addWidget(m_downloadButton);
    m_downloadStack->addWidget(new CustomProgressIndicator(m_downloadStack));
    m_summaryButton = new TapArea([this] { showSummaryModal(); }, this);
    m_summaryButton->setObjectName(QStringLiteral("summary"));
    m_summaryButton->setCursor(Qt::PointingHandCursor);
    m_summaryIcon = new QLabel(m_summaryButton);
    m_summaryText = plain(QStringLiteral("NIMBA Summary"), m_summaryButton);
    m_summaryText->setStyleSheet(QStringLiteral("color: %1;").arg(kPurple.name()));
    auto* summaryRow = new QHBoxLayout(m_summaryButton);
    summaryRow->setContentsMargins(12, 6, 12, 6);
    summaryRow->addWidget(m_summaryIcon);
    summaryRow->addWidget(m_summaryText);
    m_summaryButton->setStyleSheet(
        QStringLiteral("#summary { border: 1.5px solid %1; border-radius: 12px; }").arg(kPurple.name()));
    m_summaryButton->setAttribute(Qt::WA_StyledBackground, true);
    m_addButton = TapArea::iconOverLabel([this] { addToList(); }, m_addIcon, m_addText,
                                         QStringLiteral("Add to List"), this);
    m_addButton->setObjectName(QStringLiteral("addToList"));
    m_favouriteSlot = new QWidget(this);
    // The same button/spinner pair as the download stack, inside a slot widget.
    m_favouriteStack = new QStackedWidget(m_favouriteSlot);
    m_favouriteButton = TapArea::iconOverLabel([this] { favourite(); }, m_favouriteIcon, m_favouriteText,
                                               QStringLiteral("Favourite"), m_favouriteStack);
    m_favouriteButton->setObjectName(QStringLiteral("favourite"));
    m_favouriteStack->addWidget(m_favouriteButton);
    m_favouriteStack->addWidget(new CustomProgressIndicator(m_favouriteStack));
    (new QVBoxLayout(m_favouriteSlot))->addWidget(m_favouriteStack);
    m_favouriteSlot->layout()->setContentsMargins(0, 0, 0, 0);
    // From the favourites tab the control is left out; its room stays.
    m_favouriteStack->setVisible(!m_fields.fromFavourites);
    // The casts give the initializer list one element type, QWidget*.
    for (QWidget* control : {static_cast<QWidget*>(m_downloadButton), static_cast<QWidget*>(m_summaryButton),
                             static_cast<QWidget*>(m_addButton), static_cast<QWidget*>(m_favouriteButton),
                             static_cast<QWidget*>(m_reviews)})
        control->setEnabled(m_actionsEnabled);

    // Zero spacing keeps the star and rating together; the fixed spacings set the gaps between the
    // other items.
    auto* ratingRow = new QHBoxLayout();
    ratingRow->setSpacing(0);
    ratingRow->addWidget(m_star);
    ratingRow->addWidget(m_rating);
    ratingRow->addSpacing(18);
    ratingRow->addWidget(m_reviews);
    ratingRow->addSpacing(30);
    ratingRow->addWidget(m_pages);
    ratingRow->addSpacing(30);
    ratingRow->addWidget(m_size);
    ratingRow->addStretch(1);

    auto* topicsRow = new QHBoxLayout();
    topicsRow->addWidget(m_topics);
    topicsRow->addSpacing(12);
    // Stretch 0 beside the trailing stretch keeps the chip at the width windowResized fixes.
    topicsRow->addWidget(m_subject, 0);
    topicsRow->addStretch(1);

    auto* actions = new QHBoxLayout();
    actions->setSpacing(28);
    actions->addWidget(m_downloadStack);
    actions->addWidget(m_summaryButton);
    actions->addWidget(m_addButton);
    actions->addWidget(m_favouriteSlot);
    actions->addStretch(1);

    // The details take their share of the row whatever their texts would like.
    auto* details = new QWidget(this);
    details->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* right = new QVBoxLayout(details);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(10);
    right->addWidget(m_title);
    right->addWidget(m_author);
    right->addLayout(ratingRow);
    right->addWidget(descriptionArea, 1);
    right->addLayout(topicsRow);
    right->addSpacing(10);
    right->addLayout(actions);

    auto* body = new QHBoxLayout();
    body->setSpacing(40);
    // Stretch factors 2 and 5 split the width left after the 40 px spacing between the cover
    // column and the details.
    body->addWidget(coverColumn, 2);
    body->addWidget(details, 5);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 24, 40, 40);
    column->addWidget(header);
    column->addSpacing(16);
    column->addLayout(body, 1);

    // The first callback subscribes the page to the four providers and, for a page with actions,
    // creates the ItemMeanRating. The second callback rebuilds the action states.
    m_link = new HolderLink(
        this,
        [this] {
            m_link->listen<DarkThemeProvider>();
            m_link->listen<HomeProvider>();
            m_link->listen<ReadingListProvider>();
            m_link->listen<FavoriteItemProvider>();
            // The mean beside the star follows the user's own new rating or review.
            if (m_actionsEnabled) {
                m_meanRating = new ItemMeanRating(
                    m_link->get<RatingsProvider>(), m_fields.effectiveItemId(),
                    [this](std::optional<double> mean) {
                        // No value leaves the label as it was, empty at first. The leading space
                        // sets the number apart from the star.
                        if (mean)
                            m_rating->setText(QLatin1Char(' ') + RatingsProvider::ratingText(mean));
                    },
                    this);
                m_meanRating->load();
            }
        },
        [this] { rebuild(); });
    // Sizes fonts and icons and runs rebuild once, before any resize.
    windowResized();
}

int BookPageScreenDesktop::downloadState() const {
    return m_downloadStack->currentIndex();
}

int BookPageScreenDesktop::favouriteState() const {
    return m_favouriteStack->currentIndex();
}

// isHidden, not isVisible, so this is true for a page opened outside favourites even before the
// page itself is shown.
bool BookPageScreenDesktop::favouriteShown() const {
    return !m_favouriteStack->isHidden();
}

// Each sheet is scoped by object name so it does not reach the children. WA_StyledBackground makes
// a plain QWidget paint the sheet's background.
void BookPageScreenDesktop::themeChanged() {
    const QString frame = isDark() ? QStringLiteral("#3a3a3f") : QStringLiteral("#e6e6ea");
    m_coverFrame->setStyleSheet(
        QStringLiteral("#coverFrame { background: %1; border-radius: 14px; }").arg(frame));
    m_coverFrame->setAttribute(Qt::WA_StyledBackground, true);
    m_subject->setStyleSheet(
        QStringLiteral("#subjectChip { background: %1; border-radius: 10px; padding: 4px 12px; }")
            .arg(isDark() ? QStringLiteral("#33333a") : QStringLiteral("#ececf1")));
    m_subject->setAttribute(Qt::WA_StyledBackground, true);
}

void BookPageScreenDesktop::windowResized() {
    // Fonts follow the window height: at 800 high, the title font is 0.032*800 = 25.6 and the
    // author's is 17.6.
    m_title->setFont(AppFonts::outfit(0.032 * H(), QFont::DemiBold));
    m_author->setFont(AppFonts::outfit(0.022 * H(), QFont::Medium));
    const int icon = px(0.025 * H());
    m_star->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Star, QColor(Styles::orange), icon));
    const QFont small = AppFonts::outfit(0.018 * H());
    for (QLabel* label : {m_rating, m_pages, m_size, m_topics})
        label->setFont(small);
    QFont link = small;
    link.setUnderline(true);
    m_reviewsText->setFont(link);
    m_description->setFont(AppFonts::outfit(0.018 * H()));
    m_subject->setFont(small);
    // The chip ignores its text's width in a row (it elides); give it the text's width, up to its
    // share of the window, so that a stretch beside it cannot squeeze it to nothing.
    const int chip = px(0.3 * W());
    const QFontMetrics metrics(small);
    m_subject->setFixedSize(qMin(chip, metrics.horizontalAdvance(m_subject->fullText()) + 32),
                            metrics.height() + 12);
    m_summaryIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Lightbulb, kPurple, icon));
    m_summaryText->setFont(AppFonts::murecho(0.017 * H(), QFont::Medium));
    m_addText->setFont(AppFonts::outfit(0.015 * H()));
    m_favouriteText->setFont(AppFonts::outfit(0.015 * H()));
    m_addIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Plus, QColor(Styles::accent), icon));
    // The Download button's size (it may not have sized itself for this window yet).
    m_downloadStack->setFixedSize(px(0.2 * W()), px(0.053 * H()));
    // rebuild redraws the heart at the new icon size.
    rebuild();
}

void BookPageScreenDesktop::rebuild() {
    auto* home = m_link ? m_link->get<HomeProvider>() : nullptr;
    auto* favourites = m_link ? m_link->get<FavoriteItemProvider>() : nullptr;
    // Without a link or provider, both stacks show their controls and the heart is grey. A set
    // loader flag swaps a control for its spinner.
    m_downloadStack->setCurrentIndex(home && home->loader() ? 1 : 0);
    m_favouriteStack->setCurrentIndex(favourites && favourites->loader() ? 1 : 0);
    // Orange only when actions are on and the provider holds the item as a favourite; otherwise
    // grey.
    const bool favourite = favourites && m_actionsEnabled && favourites->isItemFavorite(m_fields.bookId);
    m_favouriteIcon->setPixmap(
        Glyphs::pixmap(Glyphs::Glyph::Heart, favourite ? QColor(Styles::orange) : kGrey, px(0.025 * H())));
}

void BookPageScreenDesktop::download() {
    if (!m_actionsEnabled)
        return;
    // link is optional. Without it there is nothing to open, and the toast reports no server
    // response.
    if (!m_fields.link) {
        ShowToast::showToast(QStringLiteral("No response from server"));
        return;
    }
    auto* home = m_link->get<HomeProvider>();
    if (home && home->loader())
        return; // a book is opening already
    const QString id = m_fields.effectiveItemId();
    // The publication type falls back to "book" when the fields carry none.
    BookOpening book{m_fields.authorName,
                     id,
                     m_fields.bookSize,
                     m_fields.bookSubjects,
                     TextUtils::cleanText(m_fields.bookTitle),
                     TextUtils::cleanText(m_fields.descriptions),
                     m_fields.publicationType.value_or(QStringLiteral("book")),
                     QString(),
                     m_fields.thumbnail,
                     m_fields.totalPages,
                     *m_fields.link};
    // A capture-less lambda taking its arguments by value, so the coroutine frame owns copies and
    // no captured this can dangle. The QPointers tell it whether the page and provider still
    // exist.
    auto run = [](QPointer<BookPageScreenDesktop> self, QPointer<RecommendationProvider> activity,
                  BookOpening opening) -> QCoro::Task<> {
        // Copied before opening is moved into the open call, which leaves the moved-from value
        // unusable.
        const QString itemId = opening.bookId;
        co_await BookOpener::open(self, std::move(opening));
        // Recorded whenever the opening returns, also when it opened no reader.
        if (activity)
            activity->recordActivity(itemId, QStringLiteral("download"));
    };
    // Started and not awaited; the task runs on after download returns.
    run(this, m_link->get<RecommendationProvider>(), std::move(book));
}

void BookPageScreenDesktop::favourite() {
    auto* favourites = m_link->get<FavoriteItemProvider>();
    // Ignored while a favourites request runs, on a page from the favourites tab, or without the
    // provider.
    if (!m_actionsEnabled || m_fields.fromFavourites || !favourites || favourites->loader())
        return;
    const QString id = m_fields.effectiveItemId();
    // A tap on an item already among the favourites shows a toast and sends nothing.
    if (favourites->isItemFavorite(id)) {
        ShowToast::showToast(HomeTexts::alreadyFavourite.text(this));
        return;
    }
    Model::GetFavoriteItemModel record = m_fields.favouriteRecord();
    qCDebug(lcBook).noquote() << QStringLiteral("favourite record: ") + FavoriteRecords::debugText(record);
    favourites->addFavourite(*FavoriteRecords::itemNumber(id), std::move(record),
                             FavoriteItemProvider::Activity::Record);
}

void BookPageScreenDesktop::addToList() {
    if (!m_actionsEnabled)
        return;
    auto* chooser = new ReadingListChooserDesktop(this);
    // Parented to the page, so it is deleted with the page at the latest.
    chooser->show();
}

std::optional<int> BookPageScreenDesktop::chosenList() const {
    return m_choice->chosenList();
}

QString BookPageScreenDesktop::chosenListName() const {
    return m_choice->chosenListName();
}

QCoro::Task<> BookPageScreenDesktop::saveToList(QPointer<QDialog> dialog) {
    const std::optional<qint64> id = FavoriteRecords::itemNumber(m_fields.effectiveItemId());
    // An id that is not a whole number ends the task without saving and without touching the
    // dialog.
    if (!id)
        co_return;
    auto saving = m_choice->save(*id, std::move(dialog));
    // The choice's save gets the item number and the dialog; this task finishes when that save
    // does.
    co_await std::move(saving);
}

void BookPageScreenDesktop::readReviews() {
    if (!m_actionsEnabled)
        return;
    // Without a navigator above the page, the tap does nothing.
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(
            new ReadReviewScreenDesktop({TextUtils::cleanText(m_fields.bookTitle), m_fields.authorName,
                                         m_fields.thumbnail, m_fields.effectiveItemId()}),
            {QStringLiteral("readReviewScreenDesktop"), {}});
}

void BookPageScreenDesktop::showSummaryModal() {
    if (!m_actionsEnabled) {
        ShowToast::showToast(QStringLiteral("Book ID is missing"));
        return;
    }
    // One modal per page. The QPointer turns null once the modal is deleted, so a later tap opens
    // a new one.
    if (!m_summaryModal) {
        m_summaryModal = new SummaryModalDesktop(this);
        m_summaryModal->open();
    }
    // While a request for the item runs, the modal comes back instead of a second request.
    if (m_summaryRunning)
        return;
    const QString id = m_fields.effectiveItemId();
    qCDebug(lcBook).noquote() << QStringLiteral("Fetching summary for bookId: ") + id +
                                     QStringLiteral(", context: BookPageScreenDesktop");
    // Not awaited. runSummary sets m_summaryRunning before its first suspension, so a second tap
    // during the request returns early.
    runSummary(id);
}

QCoro::Task<> BookPageScreenDesktop::runSummary(QString itemId) {
    // Everything needed after the await is taken first: the page and providers as QPointers, the
    // fields by copy, and the sign-in session number.
    QPointer<BookPageScreenDesktop> self(this);
    QPointer<SummaryProvider> summaries = m_link->get<SummaryProvider>();
    QPointer<HomeProvider> home = m_link->get<HomeProvider>();
    const BookPageFields fields = m_fields;
    const quint64 session = HolderRequest::session();
    m_summaryRunning = true;
    bool found = false;
    QString error;
    try {
        found = co_await summaries->fetchSummary(itemId);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    // Read even if the page has gone, since the provider is held separately.
    const QString text = summaries && summaries->summary ? *summaries->summary : QString();
    // The flag is reset and the modal closed before the result is judged, so an error, a missing
    // summary and a success all dismiss the modal.
    if (self) {
        self->m_summaryRunning = false;
        if (self->m_summaryModal)
            self->m_summaryModal->close();
    }
    // The summary of a user who signed out meanwhile is neither shown nor left on the cleared
    // offline bookshelf.
    if (!HolderRequest::isCurrent(session)) {
        qCDebug(lcBook) << "signed out during the summary: nothing shown or stored";
        co_return;
    }
    if (!error.isEmpty()) {
        qCDebug(lcBook).noquote() << QStringLiteral("Fetch error: ") + error;
        ShowToast::showToast(QStringLiteral("Error fetching summary: ") + error);
        co_return;
    }
    if (!found || text.isEmpty()) {
        ShowToast::showToast(QStringLiteral("Summary not available"));
        co_return;
    }
    // Stored in the background: a failure of the store does not keep the summary from showing.
    if (home) {
        // The record comes from the copied fields, so storing works after the page has gone.
        auto store = [](QPointer<HomeProvider> holder, std::shared_ptr<SummaryInfo> record) -> QCoro::Task<> {
            if (!holder)
                co_return;
            try {
                co_await holder->addSingleSummaryDatabase(record);
            } catch (const std::exception& failure) {
                qCDebug(lcBook).noquote() << "summary not stored:" << failure.what();
            }
        };
        // Started without awaiting; the push below does not wait for the store.
        store(home, fields.summaryRecord(text));
    }
    if (!self)
        co_return; // the page has gone: the summary waits on the offline bookshelf
    if (Navigator* navigator = Navigator::of(self))
        navigator->push(new SummaryScreenDesktop(text), {QStringLiteral("summaryScreenDesktop"), {}});
}
