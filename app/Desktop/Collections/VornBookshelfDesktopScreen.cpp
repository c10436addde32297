/*
 * Fills the offline bookshelf from the home provider's stored books and summaries. showEvent
 * attaches to the provider once and, on the first show with a provider, starts firstShown, which
 * fetches both stored lists and then clears the loading flag. rebuild runs on construction, on
 * language change, on provider notification and after loading. It picks the stack page through
 * OfflineShelfContent::decide and, for the grid, snapshots the lists and the filtered book
 * positions. The LazyGrid's builder and key callbacks read only those snapshots, so the cells
 * match the count set by the last rebuild.
 */
#include "VornBookshelfDesktopScreen.h"

#include "BookShelfComponentDesktop.h"
#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/LazyGrid.h"
#include "Components/Styles.h"
#include "Components/TabRootReload.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Collections/CollectionCardDesktop.h"
#include "Shared/Collections/OfflineShelfContent.h"
#include "Shared/Collections/OfflineSummaryDesktop.h"
#include "Shared/Collections/VornBookShelfCustomButtons.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "l10n/AppLocalizations.h"

#include <QEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A book without a publication type is listed here as a book.
std::vector<std::shared_ptr<const BookInfo>>
shownBooks(const std::vector<std::shared_ptr<const BookInfo>>& stored) {
    // The stored elements are const, so an untyped book is copied with "book" rather than changed
    // in place. Null entries pass through as they are. For example, [A with "", B with "article"]
    // gives [a new copy of A with "book", the same B pointer].
    std::vector<std::shared_ptr<const BookInfo>> books;
    books.reserve(stored.size());
    for (const auto& book : stored) {
        if (book && book->publicationType.empty()) {
            auto copy = std::make_shared<BookInfo>(*book);
            copy->publicationType = "book";
            books.push_back(std::move(copy));
        } else {
            books.push_back(book);
        }
    }
    return books;
}
} // namespace

// The spinner, empty panel, message and grid are parented to the stack; their stack order is fixed
// below.
VornBookshelfDesktopScreen::VornBookshelfDesktopScreen(QWidget* parent)
    : ThemedPage(parent), m_title(new QLabel(this)), m_filter(new VornBookShelfCustomButtons(false, this)),
      m_content(new QStackedWidget(this)), m_spinner(new CustomProgressIndicator(m_content)),
      m_empty(new BookShelfComponentDesktop(true, m_content)), m_message(new QLabel(m_content)),
      m_grid(new LazyGrid(3, 0.7, m_content)) {
    setObjectName(QStringLiteral("VornBookshelfDesktopScreen"));
    // Only the cards in view are built: a shelf of hundreds of books costs what a screenful costs.
    m_grid->setSpacing(20, 30);
    m_grid->setPadding(16, 16);
    // Both callbacks read the snapshots taken in rebuild, never the provider directly.
    m_grid->setBuilder([this](int cell, QWidget* cellParent) { return buildCell(cell, cellParent); });
    m_grid->setKeyOf([this](int cell) { return cellKey(cell); });
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::PlainText);
    auto* spinnerBox = new QWidget(m_content);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    // The spinner box is added first, so it is index 0; rebuild's setCurrentIndex(0) relies on
    // this.
    m_content->addWidget(spinnerBox);
    m_content->addWidget(m_empty);
    m_content->addWidget(m_message);
    m_content->addWidget(m_grid);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_title);
    column->addWidget(m_filter);
    column->addWidget(m_content, 1);
    windowResized();
    // m_loading starts true, so this first rebuild sets the title and shows the spinner.
    rebuild();
}

void VornBookshelfDesktopScreen::windowResized() {
    // For example, W = 1000 gives side margins of px(30).
    const int side = px(0.03 * W());
    layout()->setContentsMargins(side, px(0.02 * H()), side, 0);
    m_title->setFont(AppFonts::outfit(0.03 * H(), QFont::DemiBold));
    m_message->setFont(AppFonts::outfit(0.02 * H()));
}

bool VornBookshelfDesktopScreen::event(QEvent* event) {
    // A language change re-picks the title and the message text in the other language.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    return ThemedPage::event(event);
}

void VornBookshelfDesktopScreen::showEvent(QShowEvent* event) {
    ThemedPage::showEvent(event);
    // The provider is looked up on each show until one is found. Guarding on m_home keeps the
    // notified connection to a single one per provider.
    if (!m_home) {
        if (Providers* providers = Providers::of(this)) {
            m_home = providers->get<HomeProvider>();
            connect(m_home, &HomeProvider::notified, this, &VornBookshelfDesktopScreen::rebuild);
        }
    }
    // m_started makes the loading run once per screen; the returned task is not awaited.
    if (!m_started && m_home) {
        m_started = true;
        firstShown();
    }
}

QCoro::Task<> VornBookshelfDesktopScreen::firstShown() {
    // self becomes null if the screen is destroyed during an await, which is checked before any
    // member is touched.
    QPointer<VornBookshelfDesktopScreen> self(this);
    if (TabRootReload::needsReload(this)) {
        qCDebug(lcCollections) << "Navigating to SplashScreenDesktop";
        // Only the reload branch acts; the other branch only logs.
        TabRootReload::restartAfterWait(this);
    } else {
        qCDebug(lcCollections) << "No network or recommendation list exists";
    }
    // The holder goes with the frame, which may close while the books are read.
    QPointer<HomeProvider> home = m_home;
    try {
        co_await home->fetchDataBaseItems();
        if (home)
            co_await home->fetchSummaryDatabaseItems();
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("Error fetching data: ") + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    m_loading = false;
    rebuild();
}

// The page is read back from the stack; the spinner box is the fallback.
VornBookshelfDesktopScreen::Content VornBookshelfDesktopScreen::content() const {
    QWidget* current = m_content->currentWidget();
    if (current == m_empty)
        return Content::EmptyPanel;
    if (current == m_message)
        return Content::Message;
    if (current == m_grid)
        return Content::Grid;
    return Content::Spinner;
}

QString VornBookshelfDesktopScreen::message() const {
    return content() == Content::Message ? m_message->text() : QString();
}

void VornBookshelfDesktopScreen::rebuild() {
    m_title->setText(
        AppLocalizations::pick(this, QStringLiteral("Bookshelf"), QString::fromUtf8("Bibliothèque")));
    // Until loading ends and a provider is attached, the spinner page stays.
    if (m_loading || !m_home) {
        m_content->setCurrentIndex(0);
        return;
    }
    const auto books = shownBooks(m_home->storedBooks);
    const auto& summaries = m_home->storedSummaries;
    const QString kind = m_home->currentVornBookshelfChoice();
    // decide gets the typed books, only the number of summaries, and the chosen kind.
    const OfflineShelfContent content = OfflineShelfContent::decide(books, summaries.size(), kind);
    if (content.kind == OfflineShelfContent::Kind::EmptyPanel ||
        content.kind == OfflineShelfContent::Kind::Message) {
        // The choice between the two pages depends on content.english, not on the kind: a text
        // shows the message page in the current language, and no text shows the empty panel.
        if (content.english)
            m_message->setText(AppLocalizations::pick(this, QString::fromUtf8(content.english),
                                                      QString::fromUtf8(content.french)));
        m_content->setCurrentWidget(content.english ? static_cast<QWidget*>(m_message) : m_empty);
        return;
    }

    m_content->setCurrentWidget(m_grid);
    // A cell is built again only when what it shows has changed.
    m_summaryCells = kind == QLatin1String("summary");
    m_summaries = summaries;
    // m_stored is kept beside m_books because shownBooks makes fresh copies on every rebuild. Cell
    // keys and the card's stored pointer use the stable stored pointers, and both lists have the
    // same order and length.
    m_stored = m_home->storedBooks;
    m_books = books;
    m_cellBooks.clear();
    // m_cellBooks keeps positions of the books that pass shows. For example, if positions 0 and 2
    // pass, it holds {0, 2}, the grid gets 2 cells, and cell 1 maps to stored book 2.
    if (!m_summaryCells)
        for (std::size_t i = 0; i < m_books.size(); ++i)
            if (OfflineShelfContent::shows(*m_books[i], kind))
                m_cellBooks.push_back(i);
    m_grid->setCount(int(m_summaryCells ? m_summaries.size() : m_cellBooks.size()));
}

QString VornBookshelfDesktopScreen::cellKey(int cell) const {
    if (m_summaryCells)
        return QStringLiteral("s|") + QString::number(quintptr(m_summaries.at(std::size_t(cell)).get()));
    const std::size_t i = m_cellBooks.at(std::size_t(cell));
    // The position is part of the key because the card carries it as listIndex, so a book that
    // moves in the list gets a new card.
    return QStringLiteral("b|") + QString::number(quintptr(m_stored.at(i).get())) + QLatin1Char('|') +
           QString::number(i);
}

QWidget* VornBookshelfDesktopScreen::buildCell(int cell, QWidget* parent) const {
    // at() throws if a cell number is beyond the last snapshot.
    if (m_summaryCells)
        return new OfflineSummaryDesktop(m_summaries.at(std::size_t(cell)), parent);
    const std::size_t i = m_cellBooks.at(std::size_t(cell));
    const BookInfo& book = *m_books.at(i);
    CollectionCardDesktop::Fields f;
    f.thumbnail = QString::fromStdString(book.thumbnail);
    f.bookTitle = QString::fromStdString(book.title);
    f.authorName = QString::fromStdString(book.author);
    f.bookSize = QString::fromStdString(book.size);
    f.link = QString::fromStdString(book.link);
    f.totalPages = QString::fromStdString(book.totalPages);
    f.bookId = QString::fromStdString(book.id);
    f.bookSubjects = QString::fromStdString(book.subject);
    f.publicationType = QString::fromStdString(book.publicationType);
    f.sampleLink = QString::fromStdString(book.sampleLink);
    f.descriptions = TextUtils::cleanText(QString::fromStdString(book.description));
    f.listIndex = static_cast<int>(i);
    f.stored = m_stored.at(i);
    return new CollectionCardDesktop(CollectionCardDesktop::Layout::Offline, f, parent);
}
