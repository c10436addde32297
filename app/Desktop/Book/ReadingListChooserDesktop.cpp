/*
 * Builds the book page's reading-list chooser: a title row with a close cross, a hint line, a
 * scrolling three-column grid of list entries, and "+ Add New List" beside a "Save" held in a
 * spinner slot. The entries come from the ReadingListProvider reached through the page, and each
 * is made by the page's ReadingListChoice, so the grid shows the choice the page already holds.
 * rebuild runs at construction and again whenever the HolderLink reports a change of the
 * reading-list holder. The spinner follows the choice's savingChanged signal, and both "Save" and
 * "+ Add New List" hand the work back to the page.
 */
#include "ReadingListChooserDesktop.h"

#include "BookPageScreenDesktop.h"
#include "Components/AppFonts.h"
#include "Components/CustomReadingListButton.h"
#include "Components/DialogBarrier.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/IconTap.h"
#include "Components/SizedWidget.h"
#include "Components/SpinnerSlot.h"
#include "Components/Styles.h"
#include "Providers/ReadingListProvider.h"
#include "Shared/Book/ReadingListChoice.h"
#include "Shared/Collections/ReadingListDesktopAlertBox.h"
#include "Utils/TextUtils.h"
#include "l10n/HomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

ReadingListChooserDesktop::ReadingListChooserDesktop(BookPageScreenDesktop* page)
    : QDialog(page), m_page(page), m_grid(new QGridLayout()), m_names(new QScrollArea(this)) {
    setObjectName(QStringLiteral("ReadingListChooserDesktop"));
    // The dialog is destroyed once closed, which is why addNewList copies the page pointer before
    // it calls reject().
    setAttribute(Qt::WA_DeleteOnClose);
    // A tap outside closes it as the close cross does, and goes no further.
    DialogBarrier::install(this);
    setWindowTitle(QStringLiteral("Add to List"));
    const QSize window = SizedWidget::windowSizeOf(page);
    // rebuild divides this minimum width into the three columns, so it has to be set before the
    // first rebuild.
    setMinimumWidth(SizedWidget::px(0.45 * window.width()));
    auto* title = new QLabel(QStringLiteral("Choose a Reading List"), this);
    title->setFont(AppFonts::outfit(0.028 * window.height(), QFont::DemiBold));
    auto* close = new IconTap(
        Glyphs::icon(Glyphs::Glyph::Close, Qt::gray), 22, [this] { reject(); }, this);
    auto* line = new QLabel(QStringLiteral("Click Add New List to create new reading list"), this);
    line->setFont(AppFonts::outfit(0.018 * window.height()));
    auto* addNew = new CustomReadingListButton(
        Qt::transparent, QColor(Styles::accent), QStringLiteral("+ Add New List"), [this] { addNewList(); },
        this);
    // The button gets no parent here; it goes straight into the SpinnerSlot below, and its empty
    // label is filled through PickedTexts from HomeTexts::save.
    auto* saveButton = new CustomReadingListButton(QColor(Styles::accent), QColor(Styles::accent), QString(),
                                                   [this] { save(); });
    PickedTexts::keepText(saveButton, HomeTexts::save);
    saveButton->setObjectName(QStringLiteral("save"));
    m_saveSlot = new SpinnerSlot(saveButton, this);

    auto* top = new QHBoxLayout();
    top->addWidget(title, 1);
    top->addWidget(close);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(addNew);
    bottom->addSpacing(12);
    bottom->addWidget(m_saveSlot);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(28, 24, 28, 24);
    column->addLayout(top);
    column->addWidget(line);
    column->addSpacing(8);
    // The grid lives in a widget inside the scroll area. With resizing on and the horizontal bar
    // off, the names must fit the width, which is why rebuild elides them.
    auto* names = new QWidget(m_names);
    names->setLayout(m_grid);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_names->setFrameShape(QFrame::NoFrame);
    m_names->setWidgetResizable(true);
    m_names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_names->setWidget(names);
    m_names->setStyleSheet(QStringLiteral("background: transparent;"));
    column->addWidget(m_names);
    column->addStretch(1);
    column->addLayout(bottom);

    // The connection belongs to this dialog, so it ends when the dialog does; the spinner shows
    // whenever the page's choice is saving.
    connect(page->listChoice(), &ReadingListChoice::savingChanged, this,
            [this] { m_saveSlot->setLoading(m_page->listChoice()->isSaving()); });
    m_link = new HolderLink(
        this, [this] { m_link->listen<ReadingListProvider>(); }, [this] { rebuild(); });
    rebuild();
}

// Index to cell, in rows of three: index 5 is row 1, column 2. Past the last entry there is no
// item, so the result is nullptr, which ends the loop in rebuild's tap handler.
QCheckBox* ReadingListChooserDesktop::checkBox(int index) const {
    QLayoutItem* item = m_grid->itemAtPosition(index / 3, index % 3);
    return item && item->widget() ? item->widget()->findChild<QCheckBox*>() : nullptr;
}

void ReadingListChooserDesktop::rebuild() {
    // Empties the grid by always taking item 0, deleting each old cell widget and its layout item
    // before new entries are added.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Without a provider the count is 0 and the grid stays empty.
    auto* lists = Providers::of(m_page) ? Providers::of(m_page)->get<ReadingListProvider>() : nullptr;
    const int count = lists ? lists->titlesListLength() : 0;
    ReadingListChoice* choice = m_page->listChoice();
    // A name is cut to its third of the dialog, less its check box and the room of the scroll bar
    // that many lists bring, so that the last column stays in view too.
    const QMargins margins = layout()->contentsMargins();
    // Example: a minimum width of 800, margins of 28 each and a 16 px scroll bar leave 728; with a
    // spacing of 6, each third is (728 − 12) / 3 = 238.
    const int inner =
        minimumWidth() - margins.left() - margins.right() - m_names->verticalScrollBar()->sizeHint().width();
    const int third = (inner - 2 * std::max(0, m_grid->horizontalSpacing())) / 3;
    for (int i = 0; i < count; ++i) {
        const QString fullName = lists->getTitlesList(i);
        QWidget* cell = choice->entry(
            i, fullName,
            [this, choice] {
                // On a tap every check box is set to whether its index is the chosen list, so at
                // most one stays checked; the loop ends at the first index with no check box.
                for (int other = 0; QCheckBox* each = checkBox(other); ++other)
                    each->setChecked(choice->chosenList() == other);
            },
            this);
        if (auto* name = cell->findChild<QLabel*>()) {
            // With a third of 238, a 20 px check box and a spacing of 6, the room is 212, which
            // the 180 cap below cuts to 180.
            const int room = third - cell->findChild<QCheckBox*>()->sizeHint().width() -
                             std::max(0, cell->layout()->spacing());
            name->setText(QFontMetrics(name->font())
                              .elidedText(TextUtils::bounded(fullName, TextUtils::shortTextChars),
                                          Qt::ElideRight, std::min(180, room)));
        }
        // Entries fill rows left to right, three per row.
        m_grid->addWidget(cell, i / 3, i % 3);
        // Shown now, so that the height below counts it on an open dialog too.
        cell->show();
    }
    // Many lists would make the dialog taller than the window and put "Save" out of reach: past
    // half the window's height the names scroll.
    const int cap = SizedWidget::px(0.5 * SizedWidget::windowSizeOf(m_page).height());
    // Example: a window 900 px high caps the area at 450; names needing 600 px get 450 and scroll,
    // names needing 200 px get exactly 200.
    m_names->setFixedHeight(std::min(m_names->widget()->sizeHint().height(), cap));
}

void ReadingListChooserDesktop::save() {
    // A guarded pointer is passed because the dialog deletes itself on close; it turns null if the
    // dialog is gone.
    m_page->saveToList(QPointer<QDialog>(this));
}

void ReadingListChooserDesktop::addNewList() {
    // The page is copied to a local first because reject() closes the dialog and, with
    // delete-on-close, its deletion follows.
    BookPageScreenDesktop* page = m_page;
    reject();
    ReadingListDesktopAlertBox::openAfterBookshelfReload(page);
}
