/*
 * Builds a row of push buttons from currentLabels, each followed by a fixed spacer, sized and
 * styled from a Look whose values are mostly fractions of the window. Choosing a button records
 * its index, restyles the row and hands its label to the callback. rebuild recreates the buttons
 * only when the labels changed or none exist, and always resizes gaps and restyles. It runs on
 * window resize and on language or locale change. After the first show, and after each resize when
 * resetOnResize is set, index 2 is chosen on the next event-loop pass.
 */
#include "FilterButtonRow.h"

#include "AppFonts.h"
#include "Components/Styles.h"
#include "ShelfGlyphs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

namespace {
constexpr QRgb kSummaryPurple = 0xFF9359FF;
constexpr QRgb kGrey = 0xFFA3A3AB;
constexpr QRgb kLight = 0xFFF5F5F5;
// The buttons' border and their padding at each side of the text.
constexpr int kBorder = 1;
// These constants feed both the style sheet and fitText's width sums, so the two stay in step.
constexpr int kPaddingX = 8;
// The room between a button's icon and its text.
constexpr int kIconGap = 4;
} // namespace

FilterButtonRow::FilterButtonRow(Look look, std::function<void(const QString&)> onChosen, QWidget* parent)
    : SizedWidget(parent), m_look(look), m_onChosen(std::move(onChosen)), m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

QPushButton* FilterButtonRow::button(int index) const {
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

void FilterButtonRow::choose(int index) {
    // An index out of range, including 2 when fewer than three labels exist, changes nothing and
    // calls no one.
    if (index < 0 || index >= m_labels.size())
        return;
    m_selected = index;
    restyle();
    if (m_onChosen)
        m_onChosen(m_labels[index]);
}

void FilterButtonRow::rebuild() {
    const QStringList labels = currentLabels();
    // With no buttons yet, the row is built even when the labels match, which fills the layout on
    // the first call.
    if (labels != m_labels || m_buttons.isEmpty()) {
        m_labels = labels;
        qDeleteAll(m_buttons);
        m_buttons.clear();
        m_gaps.clear();
        // The buttons are already deleted; this deletes the old spacer and stretch items, which
        // m_gaps only pointed at.
        while (m_layout->count() > 0)
            delete m_layout->takeAt(0);
        for (int i = 0; i < m_labels.size(); ++i) {
            auto* b = new QPushButton(this);
            b->setCursor(Qt::PointingHandCursor);
            b->setFocusPolicy(Qt::NoFocus);
            // i is captured by value, so each button chooses its own index.
            connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
            m_buttons.append(b);
            m_layout->addWidget(b);
            m_gaps.append(new QSpacerItem(0, 0));
            m_layout->addSpacerItem(m_gaps.last());
        }
        // A positive trailing fraction adds a sized spacer after the last button; otherwise a
        // stretch pushes the buttons to the start.
        if (m_look.trailingOfWindowWidth > 0) {
            m_gaps.append(new QSpacerItem(0, 0));
            m_layout->addSpacerItem(m_gaps.last());
        } else {
            m_layout->addStretch(1);
        }
    }
    sizeGaps();
    restyle();
}

void FilterButtonRow::sizeGaps() {
    // Fractions of the window's width: sized again when the window changes.
    for (int i = 0; i < m_gaps.size(); ++i) {
        // Gaps before m_buttons.size() follow buttons, and the one after is the trailing spacer.
        // Example: with 3 buttons, gap 3 gets trailingOfWindowWidth·W.
        const qreal fraction = i < m_buttons.size() ? m_look.gapOfWindowWidth : m_look.trailingOfWindowWidth;
        m_gaps[i]->changeSize(px(fraction * W()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    }
    m_layout->invalidate();
}

void FilterButtonRow::restyle() {
    const int height = m_look.maxHeight > 0 ? std::min(px(m_look.heightOfWindow * H()), m_look.maxHeight)
                                            : px(m_look.heightOfWindow * H());
    // With fontFromWidth, the same fraction is applied to the window's width instead of its
    // height.
    const qreal font =
        m_look.fontFromWidth ? m_look.fontOfWindowHeight * W() : m_look.fontOfWindowHeight * H();
    setFixedHeight(px(m_look.heightOfWindow * H()));
    for (int i = 0; i < m_buttons.size(); ++i) {
        QPushButton* b = m_buttons[i];
        const QString& label = m_labels[i];
        const bool special = isSpecial(label);
        const bool chosen = i == m_selected;
        const QColor fill =
            chosen ? QColor(special ? kSummaryPurple : Styles::accent) : QColor(Qt::transparent);
        const QColor border = chosen ? fill : QColor(kGrey);
        const QColor text = chosen ? QColor(kLight) : QColor(kGrey);
        b->setText(textOf(label));
        b->setFont(m_look.murecho ? AppFonts::murecho(font) : AppFonts::outfit(font, QFont::Medium));
        // Special labels get a bulb glyph in the text colour, 1.2 times the font size.
        b->setIcon(special ? QIcon(ShelfGlyphs::pixmap(ShelfGlyphs::Glyph::Bulb, text, px(font * 1.2)))
                           : QIcon());
        b->setFixedHeight(height);
        b->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; border: %4px solid %2; border-radius: 12px;"
                           " color: %3; padding: 0 %5px; }")
                .arg(fill.name(QColor::HexArgb), border.name(QColor::HexArgb), text.name())
                .arg(kBorder)
                .arg(kPaddingX));
        // A positive widthOfWindow gives every button the same window-based width; otherwise
        // special labels get 20 px more at both bounds.
        if (m_look.widthOfWindow > 0) {
            const int width = px(m_look.widthOfWindow * W());
            if (m_look.elide)
                fitText(b, textOf(label), width, width);
            else
                b->setFixedWidth(width);
        } else {
            const int minWidth = special ? m_look.minWidth + 20 : m_look.minWidth;
            const int maxWidth = special ? m_look.maxWidth + 20 : m_look.maxWidth;
            if (m_look.elide) {
                fitText(b, textOf(label), minWidth, maxWidth);
            } else {
                b->setMinimumWidth(minWidth);
                b->setMaximumWidth(maxWidth);
            }
        }
    }
}

void FilterButtonRow::fitText(QPushButton* b, const QString& text, int minWidth, int maxWidth) const {
    const QFontMetrics metrics(b->font());
    const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + kIconGap;
    // Example: with a 16 px icon, chrome is 2·(1 + 8) + 16 + 4 = 38. A 100 px text wants 138; with
    // a 120 maximum, the width is 120 and the text is elided to 82 px.
    const int chrome = 2 * (kBorder + kPaddingX) + icon;
    const int width = qBound(minWidth, metrics.horizontalAdvance(text) + chrome, maxWidth);
    b->setFixedWidth(width);
    b->setText(metrics.elidedText(text, Qt::ElideRight, width - chrome));
}

void FilterButtonRow::windowResized() {
    rebuild();
    // Before the first show, this is skipped, because showEvent queues that first choice itself.
    if (m_look.resetOnResize && m_shownOnce) {
        // After the change, not while it is being drawn.
        QTimer::singleShot(0, this, [this] { choose(2); });
    }
}

void FilterButtonRow::showEvent(QShowEvent* event) {
    SizedWidget::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Deferred so the choice and its callback come after the show has finished.
    QTimer::singleShot(0, this, [this] { choose(2); });
}

bool FilterButtonRow::event(QEvent* event) {
    // Labels may be translated or formatted per locale, so the buttons are rebuilt from fresh
    // labels.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        rebuild();
    return SizedWidget::event(event);
}
