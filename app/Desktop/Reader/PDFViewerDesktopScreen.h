#pragma once

#include "Components/PdfReaderPage.h"

#include <QStringList>

#include <memory>
#include <optional>

class SpeechEngine;

// The desktop reader: the shared reader bar and viewer, plus read-aloud of the whole document,
// the current page or the selection, and its speech rate. After the document has loaded, the text
// of every page is read (off the window's thread) for read-aloud.
class PDFViewerDesktopScreen : public PdfReaderPage {
    Q_OBJECT
public:
    PDFViewerDesktopScreen(QString url, DocumentBytes::Shared bytes = {}, QWidget* parent = nullptr);
    ~PDFViewerDesktopScreen() override;

    std::unique_ptr<SpeechEngine> ttsEngine;
    QStringList pageTexts;
    std::optional<QString> selectedText;
    bool isSpeaking = false;
    int ttsPage = 1;
    bool isWholeDocument = false;
    QStringList ttsChunks;
    int currentChunkIndex = 0;
    double speechRate = 0.3;
    const QList<double> speechRates{0.3, 0.4, 0.5, 0.6, 0.7};

    void _initTts();
    void _extractAllText();
    ReaderDialog* _showTtsDialog();
    ReaderDialog* _showTtsSettingsDialog();
    void _playTts(const QString& mode);
    void _readText(const QString& text, std::optional<int> pageNumber = std::nullopt);
    void _stopTts();
    // The read-aloud button as a tap runs it.
    void readAloud();

    GlyphButton* readAloudButton() const { return m_readAloud; }
    GlyphButton* audioSettingsButton() const { return m_audio; }

protected:
    void rebuild() override;
    GlyphButton* makeButton(Glyphs::Glyph glyph, std::function<void()> onTap, bool back) override;
    void fitButton(GlyphButton* button) const override;
    int themeImageWidth() const override;
    void addReaderButtons(QHBoxLayout* row, bool beforeSettings) override;
    void documentLoaded() override;
    void textSelectionChanged(const std::optional<QString>& text) override;

private:
    void onTtsComplete();
    void onTtsError(const QString& message);
    bool speakChunk();

    GlyphButton* m_readAloud = nullptr;
    GlyphButton* m_audio = nullptr;
    bool m_ttsReady = false;
};
