/*
 * A modal dialog that creates a reading list from one downloaded book. It opens on a spinner while
 * load fetches the user's downloaded items. On failure it shows an error text; on success
 * buildForm adds a form with a name field and a three-column grid of bookshelf cards. Tapping a
 * card selects or clears it. save validates the name and selection, swaps its button for a
 * spinner, and creates the list through ReadingListProvider before accepting the dialog.
 */
#include "NewReadingListDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/CustomReadingListButton.h"
#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/ShowToast.h"
#include "Components/SizedWidget.h"
#include "Components/Styles.h"
#include "Desktop/Home/SearchViewBookDesktop.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/Providers.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/UserDataProvider.h"
#include "Services/BackendFrame.h"
#include "Utils/CustomSharedPreference.h"
#include "l10n/AppTexts.h"
#include "l10n/HomeTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The first value of a list field, or the fallback when Model::firstValue gives none.
template <class List> QString first(const List& list, const char* fallback) {
    const std::optional<std::string> value = Model::firstValue(list);
    return value ? QString::fromStdString(*value) : QString::fromUtf8(fallback);
}
} // namespace

NewReadingListDesktop::NewReadingListDesktop(QWidget* page)
    : QDialog(page), m_stack(new QStackedWidget(this)), m_name(new QLineEdit(this)),
      m_books(new QGridLayout()), m_saveStack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("NewReadingListDesktop"));
    // Deleted on close, so the coroutines hold the dialog through a QPointer and check it after
    // awaiting.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    const QSize window = SizedWidget::windowSizeOf(page);
    // Sized from the page's window: a 1200x800 window gives a 720x600 dialog before px.
    resize(SizedWidget::px(0.6 * window.width()), SizedWidget::px(0.75 * window.height()));
    auto* loading = new QWidget(m_stack);
    (new QVBoxLayout(loading))->addWidget(new CustomProgressIndicator(loading), 0, Qt::AlignCenter);
    auto* failed = new QLabel(AppTexts::somethingWentWrong.text(page), m_stack);
    failed->setAlignment(Qt::AlignCenter);
    // Stack index 0 is loading and 1 is failure; buildForm adds the form later as index 2.
    // shownState reports the index.
    m_stack->addWidget(loading);
    m_stack->addWidget(failed);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_stack);
    // Started without awaiting; the spinner shows until load switches the stack.
    load();
}

int NewReadingListDesktop::shownState() const {
    return m_stack->currentIndex();
}

QCoro::Task<> NewReadingListDesktop::load() {
    QPointer<NewReadingListDesktop> self(this);
    // The providers are found from the page, the dialog's parent.
    Providers* providers = Providers::of(parentWidget());
    bool loaded = false;
    try {
        // A missing frame and any throwing await land in the empty catch, leaving loaded false and
        // so showing the failure text.
        if (!providers)
            throw std::runtime_error("no frame");
        const auto& user = providers->get<UserDataProvider>()->userDataModel;
        CustomSharedPreference preference;
        // Not one conditional expression: with an await in one branch, the compiler frees the
        // other branch's temporary before the copy is made.
        QString userId;
        // The user id comes from the loaded user model, falling back to the stored preference.
        if (user && user->oId)
            userId = QString::number(*user->oId);
        else
            userId = (co_await preference.getSPValue(CustomSharedPreference::userIdKey)).value_or(QString());
        const QString identity =
            co_await BackendFrame::requirePreference(CustomSharedPreference::identityKey);
        const QString credential =
            co_await BackendFrame::requirePreference(CustomSharedPreference::credentialKey);
        // A dialog closed meanwhile stops here. An empty user id returns too, without switching
        // away from the spinner.
        if (!self || userId.isEmpty())
            co_return;
        // Asks for page 1 of the downloaded items. Only whether a value came back decides success;
        // buildForm reads the items from the provider.
        loaded = (co_await providers->get<DownloadItemProvider>()->getDownloadedItems(credential, identity, 1,
                                                                                      userId))
                     .hasValue();
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!loaded) {
        m_stack->setCurrentIndex(1);
        co_return;
    }
    buildForm();
}

void NewReadingListDesktop::buildForm() {
    // Sizes come from the page's window, as in the constructor.
    const QSize window = SizedWidget::windowSizeOf(parentWidget());
    auto* form = new QWidget(m_stack);
    auto* title = new QLabel(HomeTexts::enterATitle.text(this), form);
    title->setFont(AppFonts::outfit(0.028 * window.height(), QFont::DemiBold));
    auto* close = new IconTap(
        Glyphs::icon(Glyphs::Glyph::Close, Qt::gray), 22, [this] { reject(); }, form);
    // m_name and m_saveStack were created on the dialog in the constructor and are moved into the
    // form here.
    m_name->setParent(form);
    m_name->setPlaceholderText(HomeTexts::forExampleHint.text(this));
    m_name->setMinimumHeight(40);
    auto* line = new QLabel(HomeTexts::addFromBookshelf.text(this), form);
    // No parent here; setWidget on the scroll area takes booksBox over.
    auto* booksBox = new QWidget();
    booksBox->setLayout(m_books);
    auto* scroll = new QScrollArea(form);
    scroll->setWidget(booksBox);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    const auto& downloads = Providers::of(parentWidget())->get<DownloadItemProvider>()->downloadItems;
    // An empty bookshelf shows a centred text in the grid's first cell instead of cards.
    if (downloads.empty()) {
        auto* none = new QLabel(HomeTexts::noBooks.text(this), booksBox);
        none->setAlignment(Qt::AlignCenter);
        m_books->addWidget(none, 0, 0);
    }
    for (std::size_t i = 0; i < downloads.size(); ++i) {
        const auto& resource = downloads[i].oResource;
        SearchViewBookDesktop::Fields fields;
        // An entry without a resource still gets a card, built from empty fields.
        if (resource) {
            fields.bookId = resource->oId ? QString::number(*resource->oId) : QString();
            fields.bookTitle = first(resource->dctermsTitle, "No title");
            fields.authorName = first(resource->dctermsCreator, "Unknown");
            fields.descriptions = first(resource->dctermsDescription, "No description");
            fields.publicationType = first(resource->tamselPublicationType, "book");
            fields.thumbnail = resource->thumbnailDisplayUrls && resource->thumbnailDisplayUrls->large
                                   ? QString::fromStdString(*resource->thumbnailDisplayUrls->large)
                                   : QStringLiteral("assets/images/article.png");
            fields.bookSize = QString::fromStdString(resource->sizeInMegabytes());
            if (const auto link = resource->documentAddress())
                fields.link = QString::fromStdString(*link);
        }
        auto* card = new SearchViewBookDesktop(fields, booksBox);
        card->setObjectName(QStringLiteral("bookshelfCard"));
        card->setFixedHeight(SizedWidget::px(0.22 * window.height()));
        // The index is captured by value, so each card toggles its own position.
        card->setOnTap([this, i] { toggleBook(int(i)); });
        // Three cards per row: index 4 goes to row 1, column 1.
        m_books->addWidget(card, int(i) / 3, int(i) % 3);
    }
    auto* saveButton = new CustomReadingListButton(
        QColor(Styles::accent), QColor(Styles::accent), HomeTexts::save.text(this), [this] { save(); },
        m_saveStack);
    m_saveStack->addWidget(saveButton);
    m_saveStack->addWidget(new CustomProgressIndicator(m_saveStack));
    m_saveStack->setParent(form);
    auto* top = new QHBoxLayout();
    top->addWidget(title, 1);
    top->addWidget(close);
    auto* column = new QVBoxLayout(form);
    column->addLayout(top);
    column->addWidget(m_name);
    column->addWidget(line);
    column->addWidget(scroll, 1);
    column->addWidget(m_saveStack, 0, Qt::AlignRight);
    m_stack->addWidget(form);
    m_stack->setCurrentWidget(form);
}

void NewReadingListDesktop::toggleBook(int index) {
    // Tapping the chosen card again clears the choice; tapping another moves it, so at most one
    // card is chosen.
    m_chosen = m_chosen == index ? std::nullopt : std::optional<int>(index);
    // Each card is restyled: the chosen one gets an orange border and the others an empty sheet.
    // An empty choice matches no index.
    for (int i = 0; i < m_books->count(); ++i) {
        QWidget* card = m_books->itemAt(i)->widget();
        if (card && card->objectName() == QLatin1String("bookshelfCard"))
            card->setStyleSheet(m_chosen == i ? QStringLiteral("#bookshelfCard { border: 3px solid %1; }")
                                                    .arg(QColor(Styles::orange).name())
                                              : QString());
        // WA_StyledBackground lets the card paint the sheet's border.
        if (card)
            card->setAttribute(Qt::WA_StyledBackground, true);
    }
}

void NewReadingListDesktop::save() {
    // A tap while the list is being created is ignored.
    if (m_saving)
        return;
    const QString name = m_name->text();
    static const QRegularExpression valid(QStringLiteral("^[a-zA-Z0-9]+$"));
    QString problem;
    // The checks run in order: both missing, name missing, then, with a book chosen, a name with
    // anything but ASCII letters and digits, and finally no book. Example: the name "my list" with
    // a card chosen fails the pattern because of the space.
    if (name.isEmpty() && !m_chosen)
        problem = HomeTexts::addTitleAndBooks.text(this);
    else if (name.isEmpty())
        problem = HomeTexts::enterTitle.text(this);
    else if (m_chosen && !valid.match(name).hasMatch())
        problem = HomeTexts::enterValidName.text(this);
    else if (!m_chosen)
        problem = HomeTexts::selectBook.text(this);
    if (!problem.isEmpty()) {
        ShowToast::showToast(problem);
        return;
    }
    Providers* providers = Providers::of(parentWidget());
    const auto& downloads = providers->get<DownloadItemProvider>()->downloadItems;
    const auto& resource = downloads.at(std::size_t(*m_chosen)).oResource;
    // A resource without an id cannot be listed, and save returns without a toast.
    if (!resource || !resource->oId)
        return;
    // A capture-less lambda with by-value arguments, as in the page's download, so the coroutine
    // frame owns its copies.
    auto run = [](QPointer<NewReadingListDesktop> self, QPointer<ReadingListProvider> lists, qint64 id,
                  QString listName) -> QCoro::Task<> {
        // The new list starts with this single book's id.
        std::vector<std::int64_t> ids(1, id);
        co_await lists->createReadingList(std::move(ids), listName);
        if (self) {
            self->m_saving = false;
            // Accepting closes the dialog once the list has been created.
            self->accept();
        }
    };
    // The flag and spinner are set before the task starts, since the task runs synchronously up to
    // its first await.
    m_saving = true;
    m_saveStack->setCurrentIndex(1);
    run(this, providers->get<ReadingListProvider>(), *resource->oId, name);
}
