/*
 * Builds the modal list chooser for BookPageComponents: a title with a close icon, a hint, a
 * scrolling column with one entry per reading list, and the Save and "+ Add New" buttons. The rows
 * come from ReadingListProvider, but the selection lives in the page's ReadingListChoice. Because
 * of this, rebuild can throw the rows away and create them again whenever the provider changes
 * without losing the choice. Save hands the dialog to the page's saveToList, and the page's
 * savingChanged signal switches Save to its spinner. "+ Add New" closes the chooser before the
 * page opens the create dialog.
 */
#include "ReadingListChoiceDialog.h"

#include "BookPageComponents.h"
#include "Components/AppFonts.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/ElidedLabel.h"
#include "Components/Glyphs.h"
#include "Components/HolderLink.h"
#include "Components/IconTap.h"
#include "Components/SizedWidget.h"
#include "Components/Styles.h"
#include "Components/TapButton.h"
#include "Providers/ReadingListProvider.h"
#include "Shared/Book/ReadingListChoice.h"
#include "l10n/CompactBookTexts.h"
#include "l10n/HomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// A button of the dialog, sized from the page's window: the dialog is a window of its own whose
// size follows its content.
class ChoiceButton : public TapButton {
public:
    // The button is sized from m_page's window rather than its own, because this dialog's window
    // only grows to fit its content.
    ChoiceButton(QColor fill, TextPair text, std::function<void()> onTap, QWidget* page, QWidget* parent)
        : TapButton(fill, QColor(Styles::accent), false, QString(), std::move(onTap), parent), m_page(page) {
        // Sized to its text, in either language.
        PickedTexts::keep(this, [this, text] {
            // keep runs again on each language switch, so the new text is set and the button is
            // resized to fit it.
            setText(text.text(this));
            windowResized();
        });
    }

protected:
    void windowResized() override {
        const qreal height = SizedWidget::windowSizeOf(m_page).height();
        const QFont font = AppFonts::murecho(0.018 * height);
        // The width is the text's advance plus a fixed 48, and the height is 5.5% of the page
        // window. For example, a height of 800 gives a 14.4 font and 44 before px().
        setFixedSize(QFontMetrics(font).horizontalAdvance(text()) + 48, px(0.055 * height));
        setLook(10, font);
    }

private:
    QWidget* m_page;
};
} // namespace

ReadingListChoiceDialog::ReadingListChoiceDialog(BookPageComponents* page)
    : QDialog(page), m_page(page), m_names(new QVBoxLayout()), m_saveStack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("ReadingListChoiceDialog"));
    // With this attribute the dialog is deleted once it closes, so nothing may rely on it after
    // reject() or after the save ends.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    PickedTexts::keep(this, [this] { setWindowTitle(CompactBookTexts::addToList.text(this)); });
    const QSize window = SizedWidget::windowSizeOf(page);
    // The minimum width is the smaller of 80% of the width and 60% of the height. For example, a
    // 400×800 window gives min(320, 480) = 320.
    setMinimumWidth(SizedWidget::px(qMin(0.8 * window.width(), 0.6 * window.height())));
    auto* title = new QLabel(this);
    PickedTexts::keepText(title, CompactBookTexts::chooseAList);
    title->setFont(AppFonts::outfit(0.03 * window.height(), QFont::DemiBold));
    auto* close = new IconTap(
        Glyphs::icon(Glyphs::Glyph::Close, Qt::gray), 22, [this] { reject(); }, this);
    close->setObjectName(QStringLiteral("close"));
    auto* hint = new QLabel(this);
    PickedTexts::keepText(hint, CompactBookTexts::addNewHint);
    hint->setWordWrap(true);
    hint->setFont(AppFonts::outfit(0.018 * window.height()));

    // The list box needs no parent here because setWidget hands it to the scroll area.
    auto* listBox = new QWidget();
    auto* listColumn = new QVBoxLayout(listBox);
    listColumn->setContentsMargins(0, 0, 0, 0);
    // m_names, created without a parent, gets one here. The stretch after it keeps the rows at the
    // top when they are few.
    listColumn->addLayout(m_names);
    listColumn->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(listBox);
    // A resizable widget takes the viewport's width, which is what lets long names wrap instead of
    // widening the column.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A long name wraps within the list; scrolled sideways it ran out of view behind the scroll
    // bar, and a right-to-left name sat out of view at the far right of the widest row.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(SizedWidget::px(0.25 * window.height()));
    // The second selector reaches the viewport's child, the list box, so the whole list shows the
    // dialog's own background.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                       "QScrollBar:vertical { width: 8px; background: transparent; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 4px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0; }")
            .arg(QColor(Styles::orange).name()));

    auto* saveButton = new ChoiceButton(
        QColor(Styles::accent), HomeTexts::save, [this] { save(); }, page, m_saveStack);
    saveButton->setObjectName(QStringLiteral("save"));
    m_saveStack->addWidget(saveButton);
    m_saveStack->addWidget(new CustomProgressIndicator(m_saveStack));
    PickedTexts::keep(m_saveStack, [this, saveButton] {
        // The stack is sized to the button, but never under 50×50, so the spinner fits. The size
        // is set again on each language switch because the button's width follows its text.
        m_saveStack->setFixedSize(saveButton->size().expandedTo(QSize(50, 50)));
    });
    auto* addNewButton = new ChoiceButton(
        Qt::transparent, CompactBookTexts::addNew, [this] { addNew(); }, page, this);
    addNewButton->setObjectName(QStringLiteral("addNew"));

    auto* top = new QHBoxLayout();
    top->addWidget(title, 1);
    top->addWidget(close);
    auto* bottom = new QHBoxLayout();
    bottom->addWidget(m_saveStack, 0, Qt::AlignTop);
    bottom->addSpacing(12);
    bottom->addWidget(addNewButton, 0, Qt::AlignTop);
    bottom->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->addLayout(top);
    column->addWidget(hint);
    column->addSpacing(8);
    column->addWidget(scroll, 1);
    column->addSpacing(8);
    column->addLayout(bottom);

    connect(page->listChoice(), &ReadingListChoice::savingChanged, this,
            [this] { m_saveStack->setCurrentIndex(m_page->listChoice()->isSaving() ? 1 : 0); });
    // The first callback subscribes to ReadingListProvider, and the second rebuilds the rows when
    // the provider changes.
    m_link = new HolderLink(
        this, [this] { m_link->listen<ReadingListProvider>(); }, [this] { rebuild(); });
    // The first fill happens here, so the rows show before any change arrives.
    rebuild();
}

QCheckBox* ReadingListChoiceDialog::checkBox(int index) const {
    // An index out of range, or an item holding no widget, gives null. rebuild's sync loop relies
    // on this to stop.
    QLayoutItem* item = index >= 0 && index < m_names->count() ? m_names->itemAt(index) : nullptr;
    return item && item->widget() ? item->widget()->findChild<QCheckBox*>() : nullptr;
}

void ReadingListChoiceDialog::rebuild() {
    // Each old row is removed and deleted, together with its layout item, before new ones are
    // made.
    while (QLayoutItem* item = m_names->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Without a provider the count is 0 and the list stays empty.
    auto* lists = Providers::of(m_page) ? Providers::of(m_page)->get<ReadingListProvider>() : nullptr;
    const int count = lists ? lists->titlesListLength() : 0;
    const QFont font = AppFonts::outfit(0.02 * SizedWidget::windowSizeOf(m_page).height());
    ReadingListChoice* choice = m_page->listChoice();
    for (int i = 0; i < count; ++i) {
        QWidget* entry = choice->entry(
            i, lists->getTitlesList(i),
            [this, choice] {
                // Every box is set from the one chosen index, so at most one stays checked. For
                // example, with three lists and list 1 chosen, boxes 0 and 2 are cleared. The loop
                // ends at the first index without a box.
                for (int other = 0; QCheckBox* each = checkBox(other); ++other)
                    each->setChecked(choice->chosenList() == other);
            },
            nullptr);
        // The name over up to three lines, a word longer than the line broken inside it, the
        // rest cut with an ellipsis.
        if (QLabel* name = entry->findChild<QLabel*>()) {
            // The entry's first QLabel is swapped for an ElidedLabel. The layout item that
            // replaceWidget returns and the old label are both deleted. An entry without a label
            // is kept as it is.
            auto* wrapped = new ElidedLabel(lists->getTitlesList(i), entry);
            wrapped->setMaxLines(3);
            delete entry->layout()->replaceWidget(name, wrapped);
            delete name;
        }
        // The entry's font is set here and reaches its children unless they set their own.
        entry->setFont(font);
        m_names->addWidget(entry);
    }
}

void ReadingListChoiceDialog::save() {
    // The QPointer lets the page notice whether this dialog still exists when the save ends. The
    // returned task carries on without this call waiting for it.
    m_page->saveToList(QPointer<QDialog>(this));
}

void ReadingListChoiceDialog::addNew() {
    // The page is copied into a local before reject() closes this dialog, so nothing of the dialog
    // is read after it.
    BookPageComponents* page = m_page;
    reject();
    page->addNewList();
}
