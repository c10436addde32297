/*
 * Extends the shared PDF reader page with read-aloud. Once the document loads, every page's text
 * is collected into pageTexts. The read-aloud button opens a choice of whole document, current
 * page or selection, which leads to _playTts and then _readText, where the text is sanitized,
 * split into chunks and spoken one chunk at a time. The engine's completed signal moves through
 * the chunks and, in whole-document mode, on to later pages. Every stop, finish or error goes
 * through _stopTts, which resets the speaking state, and rebuild keeps the speaker button's glyph
 * and colour in step with that state.
 */
#include "PDFViewerDesktopScreen.h"

#include "Components/CustomDesktopPDFIconButton.h"
#include "Components/PdfDocumentSession.h"
#include "Components/PdfTextSearchResult.h"
#include "Components/PdfViewer.h"
#include "Components/PdfViewerController.h"
#include "Components/ReaderDialog.h"
#include "Components/ShowToast.h"
#include "Components/SpeechEngine.h"
#include "Components/Styles.h"
#include "Utils/Logging.h"
#include "Utils/ReadAloudText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Adds a flat, left-aligned choice to the dialog, named "tile:" plus its title. A click closes the
// dialog before running the action, so any toast or dialog the action raises appears with this one
// already closed.
QPushButton* choiceTile(ReaderDialog* dialog, const QString& title, bool enabled,
                        std::function<void()> action) {
    auto* tile = new QPushButton(title, dialog);
    tile->setObjectName(QStringLiteral("tile:") + title);
    tile->setFlat(true);
    tile->setEnabled(enabled);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px 16px; border: none;"
                                       " font-size: 16px; } QPushButton:disabled { color: gray; }"));
    QObject::connect(tile, &QPushButton::clicked, dialog, [dialog, action = std::move(action)] {
        dialog->close();
        action();
    });
    dialog->content()->addWidget(tile);
    return tile;
}
} // namespace

// The engine is created in the initializer list, before build and _initTts, and _initTts
// dereferences it.
PDFViewerDesktopScreen::PDFViewerDesktopScreen(QString address, DocumentBytes::Shared content,
                                               QWidget* parent)
    : PdfReaderPage(std::move(address), std::move(content), false, false, parent),
      ttsEngine(SpeechEngine::create()) {
    setObjectName(QStringLiteral("PDFViewerDesktopScreen"));
    build();
    _initTts();
}

// Stops any speech still running and drops every connection from searchResult to this page before
// it is destroyed.
PDFViewerDesktopScreen::~PDFViewerDesktopScreen() {
    if (ttsEngine)
        ttsEngine->stop();
    if (searchResult)
        searchResult->disconnect(this);
}

// Every reader-bar button becomes a desktop icon button in the accent colour; the back flag is not
// used.
GlyphButton* PDFViewerDesktopScreen::makeButton(Glyphs::Glyph glyph, std::function<void()> onTap, bool) {
    return new CustomDesktopPDFIconButton(glyph, QColor(Styles::accent), std::move(onTap));
}

// Only desktop icon buttons are fitted to the window size; any other button type is left
// unchanged.
void PDFViewerDesktopScreen::fitButton(GlyphButton* button) const {
    if (auto* desktop = qobject_cast<CustomDesktopPDFIconButton*>(button))
        desktop->fitWindow(windowSize());
}

int PDFViewerDesktopScreen::themeImageWidth() const {
    return px(0.014 * W());
}

// With beforeSettings true it adds the speaker button; otherwise it adds the button that opens the
// audio settings.
void PDFViewerDesktopScreen::addReaderButtons(QHBoxLayout* row, bool beforeSettings) {
    if (beforeSettings) {
        m_readAloud = makeButton(
            Glyphs::Glyph::Speaker, [this] { readAloud(); }, false);
        m_readAloud->setObjectName(QStringLiteral("readAloud"));
        row->addWidget(m_readAloud);
    } else {
        m_audio = makeButton(
            Glyphs::Glyph::MoreVertical, [this] { _showTtsSettingsDialog(); }, false);
        m_audio->setObjectName(QStringLiteral("audioSettings"));
        row->addWidget(m_audio);
    }
}

// After the shared rebuild, the speaker shows Stop while speaking. It is coloured active when
// there is page text or any selection, even an empty one, and idle otherwise. Before
// addReaderButtons has made it, there is nothing to update.
void PDFViewerDesktopScreen::rebuild() {
    PdfReaderPage::rebuild();
    if (!m_readAloud)
        return;
    m_readAloud->setGlyph(isSpeaking ? Glyphs::Glyph::Stop : Glyphs::Glyph::Speaker);
    const bool hasText = !pageTexts.isEmpty() || selectedText.has_value();
    m_readAloud->setColour(
        QColor(hasText ? CustomDesktopPDFIconButton::active : CustomDesktopPDFIconButton::idle));
}

// Page text extraction starts only once the document has loaded.
void PDFViewerDesktopScreen::documentLoaded() {
    _extractAllText();
}

// Needs a session in the Ready state; otherwise it logs and shows a toast. Texts that are already
// complete are copied at once. Otherwise a single-shot connection copies them on textsFinished,
// and it is connected before extractAllText starts so that a finish reported during that call is
// not missed.
void PDFViewerDesktopScreen::_extractAllText() {
    PdfDocumentSession* session = pdfViewerKey ? pdfViewerKey->session() : nullptr;
    if (!session || session->state() != PdfDocumentSession::State::Ready) {
        qCDebug(lcReader) << "text extraction without a loaded document";
        ShowToast::showToast(QStringLiteral("Could not extract text from PDF."));
        return;
    }
    auto take = [this, session] {
        // The bar's read-aloud colour follows at its next rebuild.
        pageTexts = session->pageTexts();
    };
    if (session->textsComplete()) {
        take();
        return;
    }
    connect(session, &PdfDocumentSession::textsFinished, this, take, Qt::SingleShotConnection);
    session->extractAllText();
}

// Stores the selection, which enables the Selected Text choice and sets the button colour, and
// refreshes the bar.
void PDFViewerDesktopScreen::textSelectionChanged(const std::optional<QString>& text) {
    selectedText = text;
    rebuild();
}

// Sets the language, rate, volume and pitch in that order and stops at the first setter that
// fails. A failure is logged and shown as a toast, and m_ttsReady stays false, so _readText
// refuses to speak later. The completion and error signals are connected only on success.
void PDFViewerDesktopScreen::_initTts() {
    auto fail = [this] {
        const QString message = QStringLiteral("Failed to initialize TTS: ") + ttsEngine->errorString();
        qCDebug(lcReader).noquote() << message;
        ShowToast::showToast(message);
    };
    if (!ttsEngine->setLanguage(QStringLiteral("en-GB")) || !ttsEngine->setSpeechRate(speechRate) ||
        !ttsEngine->setVolume(1.0) || !ttsEngine->setPitch(0.9)) {
        fail();
        return;
    }
    connect(ttsEngine.get(), &SpeechEngine::completed, this, &PDFViewerDesktopScreen::onTtsComplete);
    connect(ttsEngine.get(), &SpeechEngine::errorOccurred, this, &PDFViewerDesktopScreen::onTtsError);
    m_ttsReady = true;
}

// A tap while speaking stops the speech; otherwise it offers the choice dialog.
void PDFViewerDesktopScreen::readAloud() {
    if (isSpeaking)
        _stopTts();
    else
        _showTtsDialog();
}

// Whole Document and Current Page are always enabled; Selected Text is enabled only for a
// non-empty selection. Each choice passes the mode string that _playTts matches on.
ReaderDialog* PDFViewerDesktopScreen::_showTtsDialog() {
    auto* dialog = new ReaderDialog(QStringLiteral("Text-to-Speech"), this);
    choiceTile(dialog, QStringLiteral("Whole Document"), true, [this] { _playTts(QStringLiteral("whole")); });
    choiceTile(dialog, QStringLiteral("Current Page"), true, [this] { _playTts(QStringLiteral("current")); });
    choiceTile(dialog, QStringLiteral("Selected Text"), selectedText && !selectedText->isEmpty(),
               [this] { _playTts(QStringLiteral("selected")); });
    dialog->addButton(QStringLiteral("Cancel"));
    return dialog->present();
}

// Lists speechRates to one decimal, so 0.3 shows as "0.3", with the number kept as item data. The
// current rate is preselected by indexOf, which returns -1 when speechRate is not in the list and
// leaves nothing selected.
ReaderDialog* PDFViewerDesktopScreen::_showTtsSettingsDialog() {
    auto* dialog = new ReaderDialog(QStringLiteral("Audio Settings"), this);
    dialog->setStyleSheet(QStringLiteral("ReaderDialog { border-radius: 16px; }"));
    dialog->addText(QStringLiteral("Speech Rate"));
    auto* rates = new QComboBox(dialog);
    rates->setObjectName(QStringLiteral("speechRate"));
    for (double rate : speechRates)
        rates->addItem(QString::number(rate, 'f', 1), rate);
    rates->setCurrentIndex(int(speechRates.indexOf(speechRate)));
    // Connected after the preselection, so setting it does not run this handler; a negative index
    // from a cleared box is ignored.
    connect(rates, &QComboBox::currentIndexChanged, this, [this, rates](int index) {
        if (index < 0)
            return;
        // Takes effect when the next text starts.
        speechRate = rates->itemData(index).toDouble();
        rebuild();
    });
    dialog->content()->addWidget(rates);
    dialog->addButton(QStringLiteral("Save"));
    return dialog->present();
}

// A call while speaking only stops, so the same entry toggles speech; an unknown mode string does
// nothing.
void PDFViewerDesktopScreen::_playTts(const QString& mode) {
    if (isSpeaking) {
        _stopTts();
        return;
    }
    // Starts at the first page whose sanitized text is non-empty. ttsPage is one-based, so text at
    // index 2 gives ttsPage 3 and the viewer jumps to page 3.
    if (mode == QLatin1String("whole")) {
        if (pageTexts.isEmpty()) {
            ShowToast::showToast(QStringLiteral("No text extracted from document"));
            return;
        }
        int first = -1;
        for (int i = 0; i < pageTexts.size(); ++i) {
            if (!ReadAloudText::sanitize(pageTexts.at(i)).isEmpty()) {
                first = i;
                break;
            }
        }
        if (first < 0) {
            ShowToast::showToast(QStringLiteral("No text available to read in the document"));
            return;
        }
        isWholeDocument = true;
        ttsPage = first + 1;
        rebuild();
        _readText(pageTexts.at(first), ttsPage);
    } else if (mode == QLatin1String("current")) {
        // The viewer's page number is one-based, so page 1 reads pageTexts[0]. A page outside the
        // extracted texts is refused, and that includes every page while the texts have not
        // arrived.
        const int i = pdfViewerController->pageNumber() - 1;
        if (i < 0 || i >= pageTexts.size()) {
            ShowToast::showToast(QStringLiteral("Invalid page"));
            return;
        }
        if (ReadAloudText::sanitize(pageTexts.at(i)).isEmpty()) {
            ShowToast::showToast(QStringLiteral("No readable text on current page"));
            return;
        }
        isWholeDocument = false;
        ttsPage = i + 1;
        rebuild();
        _readText(pageTexts.at(i), ttsPage);
    } else if (mode == QLatin1String("selected")) {
        // A selection is read without a page number, so the viewer does not move, and with
        // isWholeDocument false the reading ends after it.
        if (selectedText && !ReadAloudText::sanitize(*selectedText).isEmpty()) {
            isWholeDocument = false;
            rebuild();
            _readText(*selectedText);
        } else {
            ShowToast::showToast(QStringLiteral("No text selected"));
        }
    }
}

// The three empty checks test the raw text, the text after sanitizing and the chunk list. On a
// real start the chunk index resets, the viewer jumps to pageNumber when one is given, and
// isSpeaking is set only after the engine accepts the first chunk.
void PDFViewerDesktopScreen::_readText(const QString& text, std::optional<int> pageNumber) {
    // Every way out that does not start speaking leaves the reader idle, never showing a stop
    // button with nothing to stop.
    auto giveUp = [this](const QString& message) {
        // Callers in whole-document mode set isWholeDocument before calling in, so it is cleared
        // here even though nothing is speaking yet.
        if (isSpeaking || isWholeDocument)
            _stopTts();
        ShowToast::showToast(message);
    };
    if (text.isEmpty()) {
        giveUp(QStringLiteral("No text available to read"));
        return;
    }
    const QString cleaned = ReadAloudText::sanitize(text);
    if (cleaned.isEmpty()) {
        giveUp(QStringLiteral("No readable text after processing"));
        return;
    }
    ttsChunks = ReadAloudText::chunks(cleaned);
    qCDebug(lcReader).noquote()
        << QStringLiteral("TTS chunks: %1, Total chars: %2").arg(ttsChunks.size()).arg(cleaned.size());
    if (ttsChunks.isEmpty()) {
        giveUp(QStringLiteral("No readable text available"));
        return;
    }
    QString failure;
    // The rate is applied again on every start, which is how a rate chosen in the settings dialog
    // reaches the next text.
    if (!m_ttsReady) {
        failure = QStringLiteral("the speech engine is not ready");
    } else if (!ttsEngine->setSpeechRate(speechRate)) {
        failure = ttsEngine->errorString();
    } else {
        currentChunkIndex = 0;
        if (pageNumber)
            pdfViewerController->jumpToPage(*pageNumber);
        if (speakChunk()) {
            isSpeaking = true;
            rebuild();
            return;
        }
        failure = ttsEngine->errorString();
    }
    qCDebug(lcReader).noquote() << QStringLiteral("TTS read error: ") + failure;
    _stopTts();
    ShowToast::showToast(QStringLiteral("Error reading text: ") + failure);
}

// Returns false when the index is past the chunk list or the engine refuses the chunk; callers
// then read errorString for the reason.
bool PDFViewerDesktopScreen::speakChunk() {
    return currentChunkIndex < ttsChunks.size() && ttsEngine->speak(ttsChunks.at(currentChunkIndex));
}

// Runs each time the engine finishes a chunk. With 3 chunks, indices 0 and 1 move on to the next
// chunk, and after index 2 the text is done. In whole-document mode the one-based ttsPage is also
// the index of the next page, so from ttsPage 3 the search resumes at pageTexts[3].
void PDFViewerDesktopScreen::onTtsComplete() {
    if (currentChunkIndex < ttsChunks.size() - 1) {
        ++currentChunkIndex;
        if (!speakChunk())
            onTtsError(ttsEngine->errorString());
        return;
    }
    // Moving on to another page needs whole-document mode, a page left to read and speech still
    // on.
    if (isWholeDocument && ttsPage < pageTexts.size() && isSpeaking) {
        // Pages with nothing readable are passed over, not read as an error.
        int i = ttsPage;
        while (i < pageTexts.size() && ReadAloudText::sanitize(pageTexts.at(i)).isEmpty())
            ++i;
        if (i < pageTexts.size()) {
            ttsPage = i + 1;
            rebuild();
            _readText(pageTexts.at(i), ttsPage);
            return;
        }
    }
    // Reached after the last chunk when no readable page follows, or outside whole-document mode.
    _stopTts();
    ShowToast::showToast(QStringLiteral("Finished reading"));
}

// Resets all read-aloud state, puts ttsPage back to the viewer's current page and refreshes the
// bar so that the speaker glyph returns.
void PDFViewerDesktopScreen::_stopTts() {
    ttsEngine->stop();
    isSpeaking = false;
    isWholeDocument = false;
    ttsPage = pdfViewerController->pageNumber();
    ttsChunks.clear();
    currentChunkIndex = 0;
    rebuild();
}

// Whole-document mode is read before _stopTts clears it, so Retry restarts the whole document;
// every other reading, including a selection, is retried as the current page.
void PDFViewerDesktopScreen::onTtsError(const QString& message) {
    qCDebug(lcReader).noquote() << QStringLiteral("TTS error: ") + message;
    const bool wasWhole = isWholeDocument;
    _stopTts();
    auto* dialog = new ReaderDialog(QStringLiteral("TTS Error"), this);
    dialog->addText(QStringLiteral("Failed to read text: ") + message);
    dialog->addButton(QStringLiteral("OK"));
    dialog->addButton(
        QStringLiteral("Retry"),
        [this, wasWhole] { _playTts(wasWhole ? QStringLiteral("whole") : QStringLiteral("current")); },
        QColor(Styles::orange));
    dialog->present();
}
