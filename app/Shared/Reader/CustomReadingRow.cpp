/*
 * Lays out a row of glyph buttons around a progress picture and a fixed percentage label. The
 * buttons are made once and kept in m_buttons, so that windowResized, which the constructor runs,
 * can resize them together with the row height and rescale the picture.
 */
#include "CustomReadingRow.h"

#include "Components/BackAction.h"
#include "Components/GlyphButton.h"
#include "Components/ReadingSettingsPanel.h"
#include "Components/Styles.h"
#include "Utils/AppPaths.h"

#include <QHBoxLayout>
#include <QLabel>

CustomReadingRow::CustomReadingRow(QWidget* parent)
    : CustomReadingRow(QStringLiteral("assets/icons/progressIcon.png"), 0, parent) {}

CustomReadingRow::CustomReadingRow(QString progressAsset, qreal progressWidth, QWidget* parent)
    : SizedWidget(parent), m_asset(std::move(progressAsset)), m_progressWidth(progressWidth),
      m_progress(new QLabel(this)), m_percent(new QLabel(QStringLiteral("40%"), this)) {
    setObjectName(QStringLiteral("CustomReadingRow"));
    const QColor accent(Styles::accent);
    auto* back = new GlyphButton(
        Glyphs::Glyph::ArrowBack, accent, [this] { BackAction::pop(this); }, this);
    back->setObjectName(QStringLiteral("back"));
    auto* menu = new GlyphButton(Glyphs::Glyph::Menu, accent, {}, this);
    auto* bookmark = new GlyphButton(Glyphs::Glyph::Bookmark, accent, {}, this);
    auto* settings = new GlyphButton(
        Glyphs::Glyph::Settings, accent, [this] { (new ReadingSettingsPanel(this))->show(); }, this);
    settings->setObjectName(QStringLiteral("settings"));
    m_buttons = {back, menu, bookmark, settings};
    m_percent->setStyleSheet(QStringLiteral("color: %1;").arg(accent.name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(back);
    row->addStretch(1);
    row->addWidget(m_progress);
    row->addWidget(m_percent);
    row->addStretch(1);
    row->addWidget(menu);
    row->addWidget(bookmark);
    row->addWidget(settings);
    windowResized();
}

void CustomReadingRow::windowResized() {
    const int height = px(0.05 * H());
    setFixedHeight(height);
    for (GlyphButton* button : std::as_const(m_buttons))
        button->setSide(qMax(16, height * 6 / 10));
    // The picture is loaded again on each call; a file that fails to load leaves the previous
    // pixmap in place.
    const QPixmap picture(AppPaths::asset(m_asset));
    if (!picture.isNull()) {
        m_progress->setPixmap(
            m_progressWidth > 0
                ? picture.scaledToWidth(px(m_progressWidth * W()), Qt::SmoothTransformation)
                : picture.scaledToHeight(qMax(12, height * 7 / 10), Qt::SmoothTransformation));
    }
}
