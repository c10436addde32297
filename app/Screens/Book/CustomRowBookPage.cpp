/*
 * Builds the compact book page's action row, made of two icon-over-label taps, and keeps the
 * heart's colour in step with m_isFavourite. A tap calls tapAddToList or tapFavourite, and these
 * call the callbacks the page handed in. A tap never changes m_isFavourite itself; only
 * setFavourite does, so the page must report the new state back. windowResized sets the fonts and
 * icons from H() and ends in rebuild, which repaints the heart.
 */
#include "CustomRowBookPage.h"

#include "Components/AppFonts.h"
#include "Components/Glyphs.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "l10n/CompactBookTexts.h"
#include "l10n/PickedTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {
// This grey is used both for the plus and for the heart of a book that is not a favourite.
const QColor kRowGrey(0xFFA3A3AB);

} // namespace

CustomRowBookPage::CustomRowBookPage(std::function<void()> onAddToList, std::function<void()> onFavourite,
                                     bool isFavourite, bool showFavourite, QWidget* parent)
    : SizedWidget(parent), m_onAddToList(std::move(onAddToList)), m_onFavourite(std::move(onFavourite)),
      m_isFavourite(isFavourite), m_showFavourite(showFavourite) {
    setObjectName(QStringLiteral("CustomRowBookPage"));
    m_add = TapArea::iconOverLabel([this] { tapAddToList(); }, m_addIcon, m_addText,
                                   CompactBookTexts::addToList.text(this), this);
    m_add->setObjectName(QStringLiteral("addToList"));
    m_favourite = TapArea::iconOverLabel([this] { tapFavourite(); }, m_heart, m_favouriteText,
                                         CompactBookTexts::favourite.text(this), this);
    m_favourite->setObjectName(QStringLiteral("favourite"));
    // When the favourite tap is not offered, it is hidden here and also left out of the layout
    // below.
    m_favourite->setVisible(m_showFavourite);
    PickedTexts::keepText(m_addText, CompactBookTexts::addToList);
    PickedTexts::keepText(m_favouriteText, CompactBookTexts::favourite);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(m_add);
    row->addStretch(1);
    // Without the favourite tap, the two stretches centre "Add to List" alone.
    if (m_showFavourite) {
        row->addWidget(m_favourite);
        row->addStretch(1);
    }
    windowResized();
}

bool CustomRowBookPage::favouriteShown() const {
    return m_showFavourite;
}

void CustomRowBookPage::setFavourite(bool favourite) {
    // Setting the same value returns early and skips a redraw.
    if (m_isFavourite == favourite)
        return;
    m_isFavourite = favourite;
    rebuild();
}

void CustomRowBookPage::tapAddToList() {
    if (m_onAddToList)
        m_onAddToList();
}

void CustomRowBookPage::tapFavourite() {
    // This guard applies even when the method is called directly, so no favourite action runs if
    // the page does not offer one.
    if (!m_showFavourite)
        return;
    if (m_onFavourite)
        m_onFavourite();
    // The heart is redrawn from the current m_isFavourite, so the colour changes only after the
    // page has called setFavourite.
    rebuild();
}

void CustomRowBookPage::windowResized() {
    const QFont label = AppFonts::outfit(0.018 * H(), QFont::Medium);
    m_addText->setFont(label);
    m_favouriteText->setFont(label);
    // The icon is 3.5% of the height. For example, H() = 800 gives 28 before px().
    m_addIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Plus, kRowGrey, px(0.035 * H())));
    // rebuild runs here because the heart's size also follows H().
    rebuild();
}

bool CustomRowBookPage::event(QEvent* event) {
    // A theme switch puts a new style sheet and application font on every widget, which can leave
    // the labels in other sizes than theirs: they get their own back once it is done.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::ApplicationFontChange)
        QTimer::singleShot(0, this, [this] { windowResized(); });
    return SizedWidget::event(event);
}

void CustomRowBookPage::rebuild() {
    // The heart is orange for a favourite and grey otherwise.
    m_heart->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Heart, m_isFavourite ? QColor(Styles::orange) : kRowGrey,
                                      px(0.035 * H())));
}
