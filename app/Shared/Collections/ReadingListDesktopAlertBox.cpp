/*
 * Builds the dialog that creates a reading list from one bookshelf book. openAfterBookshelfReload
 * makes a dialog whose stacked area shows a spinner while reloadThenShow reloads the bookshelf. It
 * then adds the box that makeBox builds, or shows a failure label. The box listens to both
 * providers and rebuilds on their notifications. rebuild recreates the grid cells only when the
 * entries' keys change, and carries the single choice over by book id. Taps reach the box through
 * its event filter on the close icon and the cells. tapCell and markSelection keep m_positions,
 * m_ids and the cell outlines in step. save checks the name and choice before asking
 * ReadingListProvider to create the list.
 */
#include "ReadingListDesktopAlertBox.h"

#include "CollectionCardDesktop.h"
#include "Components/AppFonts.h"
#include "Components/CardGrid.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/CustomReadingListButton.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/DialogBarrier.h"
#include "Components/Glyphs.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Model/FullResource.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/Providers.h"
#include "Providers/ReadingListProvider.h"
#include "Utils/Logging.h"
#include "l10n/AppLocalizations.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// title picks dctermsTitle, else dctermsCreator; a null item or an absent or empty value gives the
// fallback.
QString firstValue(const Model::FullResource* item, bool title, const QString& fallback) {
    if (!item)
        return fallback;
    const auto value =
        title ? Model::firstValue(item->dctermsTitle) : Model::firstValue(item->dctermsCreator);
    return value && !value->empty() ? QString::fromStdString(*value) : fallback;
}

// The outline of a chosen cell.
class SelectableCell : public QWidget {
public:
    using QWidget::QWidget;
    // Set by markSelection, which then calls update so that paintEvent draws or drops the outline.
    bool chosen = false;

protected:
    void paintEvent(QPaintEvent*) override {
        if (!chosen)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(Styles::orange), 2));
        // The rectangle is inset by 1 so that the 2-pixel pen stays inside the widget's rect.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    }
};

// The dialog is watched through QPointer because it deletes itself on close and may go while the
// reload is awaited; pages and failure are its children, so they are used only after that check.
QCoro::Task<> reloadThenShow(QPointer<QDialog> dialog, QStackedWidget* pages, QLabel* failure,
                             std::function<QWidget*(QWidget*)> makeBox) {
    // Without Providers above the dialog, ok starts false and the failure page shows with no
    // reload.
    Providers* providers = Providers::of(dialog);
    bool ok = providers != nullptr;
    if (ok) {
        try {
            co_await providers->get<DownloadItemProvider>()->getDownloadItem();
        } catch (const std::exception& error) {
            qCDebug(lcCollections).noquote()
                << QStringLiteral("bookshelf not reloaded: ") + QString::fromUtf8(error.what());
            ok = false;
        }
    }
    // A closed dialog ends the task quietly, showing neither the failure nor the box.
    if (!dialog)
        co_return;
    if (!ok) {
        PickedTexts::keepText(failure, AppTexts::somethingWentWrong);
        pages->setCurrentWidget(failure);
        co_return;
    }
    // With no makeBox, the default desktop box is built; its parent is the stack, so its
    // constructor's Providers lookup goes through the dialog.
    QWidget* box = makeBox ? makeBox(pages) : new ReadingListDesktopAlertBox(pages);
    pages->addWidget(box);
    pages->setCurrentWidget(box);
}
} // namespace

QDialog* ReadingListDesktopAlertBox::openAfterBookshelfReload(QWidget* context,
                                                              std::function<QWidget*(QWidget*)> makeBox) {
    // Parented to the screen, not its window: the dialog finds the holders through its parents.
    auto* dialog = new QDialog(context);
    // The dialog is deleted when it closes, which is what the QPointer in reloadThenShow detects.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("ReadingListCreateDialog"));
    const QSize window = SizedWidget::windowSizeOf(context);
    // The size is 70% of the window width and 80% of its height, e.g. a 1400x1000 window gives
    // 980x800.
    dialog->resize(int(window.width() * 0.7), int(window.height() * 0.8));
    auto* pages = new QStackedWidget(dialog);
    auto* waiting = new QWidget(pages);
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addWidget(new CustomProgressIndicator(waiting), 0, Qt::AlignCenter);
    auto* failure = new QLabel(pages);
    failure->setAlignment(Qt::AlignCenter);
    failure->setTextFormat(Qt::PlainText);
    // The waiting page is added first, so it is index 0 and stays current until reloadThenShow
    // switches pages.
    pages->addWidget(waiting);
    pages->addWidget(failure);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(pages);
    // A tap outside closes it as its close icon does, and goes no further.
    DialogBarrier::install(dialog);
    dialog->show();
    // Started after show and not awaited, so the dialog is returned at once while the reload runs.
    reloadThenShow(dialog, pages, failure, std::move(makeBox));
    return dialog;
}

// Delegates with the default GridLook (3 columns, row gap 30, ratio 10/7), then rebuilds here,
// because the delegated constructor does not.
ReadingListDesktopAlertBox::ReadingListDesktopAlertBox(QWidget* parent)
    : ReadingListDesktopAlertBox(GridLook{}, parent) {
    rebuild();
}

// Providers are looked up from parent, so the parent must already sit under the holders. Without
// them, m_lists and m_shelf stay null and rebuild shows "No Books" with the Save button.
ReadingListDesktopAlertBox::ReadingListDesktopAlertBox(GridLook look, QWidget* parent)
    : SizedWidget(parent), m_heading(new QLabel(this)), m_closeIcon(new QLabel(this)),
      m_resources(new QLabel(this)), m_noBooks(new QLabel(this)),
      m_grid(new CardGrid({look.columns, look.rowGap, look.columnGap, look.aspectRatio, 16, 16, 0}, this)),
      m_saveSlot(new QStackedWidget(this)), m_spinner(new CustomProgressIndicator(m_saveSlot)) {
    setObjectName(QStringLiteral("ReadingListDesktopAlertBox"));
    if (Providers* providers = Providers::of(parent)) {
        m_lists = providers->get<ReadingListProvider>();
        m_shelf = providers->get<DownloadItemProvider>();
        connect(m_lists, &ReadingListProvider::notified, this, &ReadingListDesktopAlertBox::rebuild);
        connect(m_shelf, &DownloadItemProvider::notified, this, &ReadingListDesktopAlertBox::rebuild);
    }
    FieldOptions field;
    field.fillWidth = true; // 0.3 W, set with the other sizes
    m_name = new CustomTextFieldDesktop(field, this);
    PickedTexts::keepPlaceholder(m_name->lineEdit(),
                                 {"For Example Business, Art etc.", "Par exemple les affaires, l'art, etc."});
    for (QLabel* label : {m_heading, m_resources, m_noBooks})
        label->setTextFormat(Qt::PlainText);
    PickedTexts::keepText(m_heading, {"Enter a Title", "Entrez un titre"});
    PickedTexts::keepText(
        m_resources, {"Add Resources from Your Bookshelf:", "Ajouter des ressources de votre bibliothèque:"});
    PickedTexts::keepText(m_noBooks, {"No Books", "Aucun livre"});
    m_noBooks->setAlignment(Qt::AlignCenter);
    m_closeIcon->setCursor(Qt::PointingHandCursor);
    // Releases on the close icon reach eventFilter, which rejects the enclosing dialog.
    m_closeIcon->installEventFilter(this);
    m_save = new CustomReadingListButton(
        QColor(Styles::orange), QColor(Styles::orange), QString(), [this] { save(); }, m_saveSlot);
    PickedTexts::keepText(m_save, {"Save", "Enregistrer"});
    m_saveSlot->addWidget(m_save);
    // Slot index 0 is Save and index 1 is the spinner; rebuild chooses between them by the list
    // provider's loading state.
    m_saveSlot->addWidget(m_spinner);

    auto* top = new QHBoxLayout;
    top->addWidget(m_heading);
    top->addStretch(1);
    top->addWidget(m_closeIcon);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_saveSlot);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(m_name, 0, Qt::AlignLeft);
    column->addWidget(m_resources);
    column->addWidget(m_noBooks, 1);
    column->addWidget(m_grid, 1);
    column->addLayout(bottom);
    windowResized();
}

QLineEdit* ReadingListDesktopAlertBox::nameField() const {
    return m_name->lineEdit();
}

void ReadingListDesktopAlertBox::windowResized() {
    m_heading->setFont(AppFonts::outfit(0.022 * H(), QFont::DemiBold));
    m_resources->setFont(AppFonts::outfit(0.017 * H()));
    m_noBooks->setFont(AppFonts::outfit(0.02 * H()));
    m_name->setFixedWidth(px(0.3 * W()));
    m_closeIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Close, palette().color(QPalette::WindowText), 24));
    // The slot is 12% of the width but never narrower than the button itself.
    m_saveSlot->setFixedSize(std::max(px(0.12 * W()), m_save->width()), m_save->height());
}

// Compared in rebuild, the key covers id, thumbnail, title, creator, size, description, link,
// pages and type, so a change in any of them redraws the cells. Missing values are empty here,
// unlike the "Unknown" and "Article" fallbacks the cards show.
QStringList ReadingListDesktopAlertBox::entryKey(int i) const {
    const auto& entry = m_shelf->downloadItems[static_cast<std::size_t>(i)];
    const Model::FullResource* item = entry.oResource ? &*entry.oResource : nullptr;
    const auto type = item ? item->publicationType() : std::nullopt;
    return {m_shelf->getBookId(i),
            m_shelf->getBooksThumbNail(i),
            firstValue(item, true, QString()),
            firstValue(item, false, QString()),
            m_shelf->getBookSize(i),
            m_shelf->getBookDescription(i),
            m_shelf->getLink(i),
            m_shelf->getTotalPages(i),
            type ? QString::fromStdString(*type) : QString()};
}

void ReadingListDesktopAlertBox::rebuild() {
    // The slot follows the provider's loading on every notification, before the key check, so the
    // spinner updates even when the cells stay.
    m_saveSlot->setCurrentIndex(m_lists && m_lists->loading() ? 1 : 0);
    const int count = m_shelf ? static_cast<int>(m_shelf->downloadItems.size()) : 0;
    m_noBooks->setVisible(count == 0);
    m_grid->setVisible(count > 0);
    // Drawn again when the bookshelf shows other books; the cells stay when it shows the same.
    QList<QStringList> keys;
    for (int i = 0; i < count; ++i)
        keys.append(entryKey(i));
    // Equal keys mean the same books in the same order; returning here keeps the existing cells
    // and the current choice.
    if (keys == m_keys)
        return;
    m_keys = keys;
    QList<QWidget*> cells;
    for (int i = 0; i < count; ++i) {
        // Each card sits in a SelectableCell with 6-pixel margins; the cell stores its position
        // and filters through this box, so a tap becomes tapCell(position).
        auto* cell = new SelectableCell;
        // makeCard is virtual, so the compact dialog supplies its own card here.
        QWidget* card = makeCard(i, cell);
        auto* cellLayout = new QVBoxLayout(cell);
        cellLayout->setContentsMargins(6, 6, 6, 6);
        cellLayout->addWidget(card);
        cell->setProperty("position", i);
        cell->installEventFilter(this);
        cells.append(cell);
    }
    m_cells = cells;
    // The user's choice stays with its book: at its old place while the book is there, else at
    // the book's new place; it goes when the book has left the bookshelf.
    if (!m_ids.isEmpty() && !m_positions.isEmpty()) {
        const std::int64_t id = m_ids.first();
        const auto holds = [this, id](int i) { return m_shelf->getBookId(i).toLongLong() == id; };
        // Example: position 2 was chosen for id 7. If entry 2 still holds id 7, place is 2.
        // Otherwise the loop finds the first entry holding 7, say 0. If none does, place stays -1
        // and the choice is dropped.
        int place = m_positions.first() < count && holds(m_positions.first()) ? m_positions.first() : -1;
        // The loop stops at the first match, because place is then no longer negative.
        for (int i = 0; i < count && place < 0; ++i)
            place = holds(i) ? i : -1;
        m_positions.clear();
        m_ids.clear();
        if (place >= 0) {
            m_positions = {place};
            m_ids = {id};
        }
    }
    // The cells go to the grid before markSelection, so the outline is drawn on the new cells.
    m_grid->setCells(cells);
    markSelection();
}

// Titles and authors fall back to "Unknown" and an empty type to "Article"; every card uses the
// Favourites layout.
QWidget* ReadingListDesktopAlertBox::makeCard(int i, QWidget* cell) {
    const auto& entry = m_shelf->downloadItems[static_cast<std::size_t>(i)];
    const Model::FullResource* item = entry.oResource ? &*entry.oResource : nullptr;
    CollectionCardDesktop::Fields f;
    f.thumbnail = m_shelf->getBooksThumbNail(i);
    f.bookTitle = firstValue(item, true, QStringLiteral("Unknown"));
    f.authorName = firstValue(item, false, QStringLiteral("Unknown"));
    f.bookId = m_shelf->getBookId(i);
    f.bookSize = m_shelf->getBookSize(i);
    f.descriptions = m_shelf->getBookDescription(i);
    f.link = m_shelf->getLink(i);
    f.totalPages = m_shelf->getTotalPages(i);
    const auto type = item ? item->publicationType() : std::nullopt;
    f.publicationType = type && !type->empty() ? QString::fromStdString(*type) : QStringLiteral("Article");
    return new CollectionCardDesktop(CollectionCardDesktop::Layout::Favourites, f, cell);
}

bool ReadingListDesktopAlertBox::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == m_closeIcon) {
            // The close tap rejects the dialog when the window is one, and the event is consumed
            // either way.
            if (auto* dialog = qobject_cast<QDialog*>(window()))
                dialog->reject();
            return true;
        }
        // Only cells of the current m_cells count; their position property was set in rebuild.
        if (auto* cell = qobject_cast<QWidget*>(watched); cell && m_cells.contains(cell)) {
            tapCell(cell->property("position").toInt());
            return true;
        }
    }
    return SizedWidget::eventFilter(watched, event);
}

void ReadingListDesktopAlertBox::tapCell(int position) {
    // Taps without a shelf, or at a position outside the current cells, are ignored.
    if (!m_shelf || position < 0 || position >= m_cells.size())
        return;
    // Tapping the chosen cell clears the choice and tapping another replaces it, so at most one
    // position and one id are held.
    if (m_positions.contains(position)) {
        m_positions.clear();
        m_ids.clear();
    } else {
        m_positions = {position};
        // The id string is parsed with toLongLong, which gives 0 for text that is not a number.
        m_ids = {m_shelf->getBookId(position).toLongLong()};
    }
    markSelection();
}

void ReadingListDesktopAlertBox::markSelection() {
    for (int i = 0; i < m_cells.size(); ++i) {
        // The static_cast holds because rebuild creates every cell in m_cells as a SelectableCell.
        auto* cell = static_cast<SelectableCell*>(m_cells[i]);
        cell->chosen = m_positions.contains(i);
        cell->update();
    }
}

QCoro::Task<> ReadingListDesktopAlertBox::save() {
    const QString name = nameField()->text();
    // Each message is shown in English or French, as AppLocalizations picks for this widget.
    const auto toast = [this](const char* english, const char* french) {
        ShowToast::showToast(
            AppLocalizations::pick(this, QString::fromUtf8(english), QString::fromUtf8(french)));
    };
    // The checks run in order: both missing, then the name, then the book, then the name's form;
    // the first failure shows its toast and stops the save.
    if (name.isEmpty() && m_ids.isEmpty()) {
        toast("Please add title and select book(s)",
              "Veuillez ajouter un titre et sélectionner le(s) livre(s)");
        co_return;
    }
    if (name.isEmpty()) {
        toast("Enter title", "Entrez le titre");
        co_return;
    }
    if (m_ids.isEmpty()) {
        toast("Select book", "Sélectionnez un livre");
        co_return;
    }
    // Only ASCII letters and digits, at least one: "Art etc" fails on the space, and an accented
    // letter fails too.
    static const QRegularExpression valid(QStringLiteral("^[a-zA-Z0-9]+$"));
    if (!valid.match(name).hasMatch()) {
        toast("Enter a valid name", "Entrez un nom valide");
        co_return;
    }
    if (!m_lists)
        co_return;
    // The window is guarded because the dialog may close during the request; it is accepted only
    // if it still exists and is a QDialog.
    QPointer<QWidget> dialog(window());
    std::vector<std::int64_t> ids(m_ids.begin(), m_ids.end());
    // The ids are put into a vector before the await, so a tap during the request does not change
    // what is sent.
    co_await m_lists->createReadingList(std::move(ids), name);
    if (auto* d = qobject_cast<QDialog*>(dialog.data()))
        d->accept();
}
