#pragma once

#include "Glyphs.h"
#include "Model/Stored/DocumentBytes.h"
#include "ThemedPage.h"

#include <QPointer>

#include <functional>
#include <optional>

class CustomRadioListTile;
class GlyphButton;
class PdfTextSearchResult;
class PdfViewer;
class PdfViewerController;
class QHBoxLayout;
class QLineEdit;
class ReaderDialog;
class TapArea;
class ThemeIcon;

// What the desktop and the compact readers share: a top bar over the PDF viewer, with page
// up/down, a find mode with whole-word search, the bookmarks, the display settings and the theme
// switch; loading from the address, or from the bytes when given; a load failure closes the
// reader and explains why. Nothing of its state outlives it.
class PdfReaderPage : public ThemedPage {
    Q_OBJECT
public:
    QString url;                 // empty on the offline road
    DocumentBytes::Shared bytes; // the document itself, on the offline road

    PdfViewerController* pdfViewerController;
    QPointer<PdfViewer> pdfViewerKey;
    QPointer<PdfTextSearchResult> searchResult;
    bool canGoPrevious = false;
    bool canGoNext = true;
    bool isFindMode = false;
    bool isSearchResultShown = false;
    bool isContinuousPage;
    bool isVerticalScroll;

    // Page state: on every change of the controller, on the next turn of the event loop.
    void _pdfControllerListener();
    void _performSearch(const QString& term);
    void _searchListener();
    ReaderDialog* _showSettingsDialog();
    // Shows the load-failure dialog over the window of the given widget.
    static ReaderDialog* showErrorDialog(QWidget* over, const QString& error, const QString& description);

    // The bar's actions as a tap runs them.
    void pageUp();
    void pageDown();
    void openBookmarks();
    void toggleFindMode();
    void flipTheme();
    // Closes the reader.
    void closeReader();

    // Bar parts, for tests and screenshots.
    GlyphButton* upButton() const { return m_up; }
    GlyphButton* downButton() const { return m_down; }
    GlyphButton* bookmarksButton() const { return m_bookmarks; }
    GlyphButton* settingsButton() const { return m_settings; }
    GlyphButton* searchButton() const { return m_search; }
    QLineEdit* findField() const { return m_findField; }
    ThemeIcon* themeImage() const { return m_themeImage; }

protected:
    PdfReaderPage(QString url, DocumentBytes::Shared bytes, bool continuous, bool vertical, QWidget* parent);

    // Builds the bar and the viewer; called by the readers once they are set up.
    void build();
    // Puts the state on the bar and the viewer.
    virtual void rebuild();
    virtual GlyphButton* makeButton(Glyphs::Glyph glyph, std::function<void()> onTap, bool back = false) = 0;
    // Sizes of the bar's parts from the window.
    virtual void fitButton(GlyphButton* button) const = 0;
    virtual int themeImageWidth() const = 0;
    // Room for the buttons that only one reader has (before and after the display settings).
    virtual void addReaderButtons(QHBoxLayout*, bool beforeSettings) { (void)beforeSettings; }
    virtual void documentLoaded() {}
    virtual void textSelectionChanged(const std::optional<QString>&) {}
    void windowResized() override;
    void themeChanged() override;
    QWidget* bar() const { return m_bar; }

private:
    void onLoadFailed(const QString& error, const QString& description);

    QWidget* m_bar = nullptr;
    QWidget* m_gap = nullptr;
    GlyphButton* m_back = nullptr;
    QLineEdit* m_findField = nullptr;
    GlyphButton* m_up = nullptr;
    GlyphButton* m_down = nullptr;
    GlyphButton* m_bookmarks = nullptr;
    GlyphButton* m_settings = nullptr;
    GlyphButton* m_search = nullptr;
    QList<QWidget*> m_outsideFind; // hidden in find mode
    TapArea* m_themeTap = nullptr;
    ThemeIcon* m_themeImage = nullptr;
    bool m_listenerQueued = false;
};
