/*
 * Builds the back row: a tap area holding an arrow pixmap that pops the page through BackAction,
 * then a stretch, then either a chip whose text follows the localisation or a plain label in the
 * accent colour. windowResized draws the arrow and sets the label's font from the window height,
 * once at construction and again whenever the base calls it.
 */
#include "CustomAnalyticBackButton.h"

#include "Components/AppFonts.h"
#include "Components/BackAction.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "CustomKeywordButtonText.h"
#include "StatisticsGlyphs.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QHBoxLayout>
#include <QLabel>

CustomAnalyticBackButton::CustomAnalyticBackButton(bool showChip, QString label, QWidget* parent)
    : SizedWidget(parent), m_back(new TapArea([this] { BackAction::pop(this); }, this)),
      m_arrow(new QLabel(m_back)) {
    auto* backLayout = new QHBoxLayout(m_back);
    backLayout->setContentsMargins(0, 0, 0, 0);
    backLayout->addWidget(m_arrow);
    m_back->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_back);
    row->addStretch(1);
    if (showChip) {
        // When the chip is shown, the label argument is ignored; PickedTexts keeps the chip's text
        // in the current language.
        m_chip = new CustomKeywordButtonText(QString(), Qt::transparent, true, false, false, this);
        PickedTexts::keepText(m_chip, StatisticsTexts::individualStatistic);
        row->addWidget(m_chip);
    } else {
        m_label = new QLabel(label, this);
        // Plain text, so a label that holds markup characters is shown as written.
        m_label->setTextFormat(Qt::PlainText);
        m_label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
        row->addWidget(m_label);
    }
    windowResized();
}

void CustomAnalyticBackButton::tapBack() {
    m_back->tap();
}

void CustomAnalyticBackButton::windowResized() {
    // The arrow is 2.5% of the window height, for example 20 before px at a height of 800; the
    // pixmap is redrawn at the widget's device pixel ratio.
    const int size = px(0.025 * H());
    m_arrow->setPixmap(StatisticsGlyphs::pixmap(StatisticsGlyphs::Glyph::Back, QColor(Styles::accent), size,
                                                devicePixelRatioF()));
    if (m_label)
        m_label->setFont(AppFonts::outfit(0.017 * H(), QFont::DemiBold));
}
