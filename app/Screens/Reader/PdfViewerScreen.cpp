/*
 * Adapts the shared reader page to the compact layout: accent icon buttons sized to the window,
 * and a theme image 5% of W() wide.
 */
#include "PdfViewerScreen.h"

#include "Components/CustomIconButton.h"
#include "Components/Styles.h"

PdfViewerScreen::PdfViewerScreen(QString address, DocumentBytes::Shared content, QWidget* parent)
    : PdfReaderPage(std::move(address), std::move(content), true, true, parent) {
    setObjectName(QStringLiteral("PdfViewerScreen"));
    // build() runs here, after the base is constructed, so its virtual calls reach these
    // overrides.
    build();
}

GlyphButton* PdfViewerScreen::makeButton(Glyphs::Glyph glyph, std::function<void()> onTap, bool back) {
    return new CustomIconButton(glyph, QColor(Styles::accent), std::move(onTap), back);
}

void PdfViewerScreen::fitButton(GlyphButton* button) const {
    if (auto* compact = qobject_cast<CustomIconButton*>(button))
        compact->fitWindow(windowSize());
}

int PdfViewerScreen::themeImageWidth() const {
    return px(0.05 * W());
}
