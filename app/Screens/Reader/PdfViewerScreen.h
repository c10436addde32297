#pragma once

#include "Components/PdfReaderPage.h"

// The compact layout's reader: the shared reader bar (larger buttons, sized from the window's
// width) and viewer, starting continuous and vertical; no read-aloud.
class PdfViewerScreen : public PdfReaderPage {
    Q_OBJECT
public:
    PdfViewerScreen(QString url, DocumentBytes::Shared bytes = {}, QWidget* parent = nullptr);

protected:
    GlyphButton* makeButton(Glyphs::Glyph glyph, std::function<void()> onTap, bool back) override;
    void fitButton(GlyphButton* button) const override;
    int themeImageWidth() const override;
};
