/*
 * Builds the reader's top bar over a PdfViewer and keeps both in step with the page's flags.
 * build() creates the bar, the viewer and the load, and must run after construction because it
 * calls the subclass's pure virtual hooks. rebuild() pushes isFindMode, canGoPrevious, canGoNext
 * and the layout flags onto the widgets, and does nothing before build(). Controller changes
 * refresh the page flags on a later turn of the event loop. Each new search term replaces
 * searchResult, whose changes drive the toast and the bar.
 */
#include "PdfReaderPage.h"

#include "Components/ShowToast.h"
#include "CustomDesktopPDFIconButton.h"
#include "CustomRadioListTile.h"
#include "GlyphButton.h"
#include "PdfTextSearchResult.h"
#include "PdfViewer.h"
#include "PdfViewerController.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"
#include "ReaderDialog.h"
#include "Shared/Navigator.h"
#include "TapArea.h"
#include "ThemeIcon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Page-button colours: active when the button's action can do something now, idle otherwise.
const QColor kActive(CustomDesktopPDFIconButton::active);
const QColor kIdle(CustomDesktopPDFIconButton::idle);

// A heading over a grey note, named "tile:" plus the title so it can be found by object name.
QWidget* listTile(const QString& title, const QString& subtitle, QWidget* parent) {
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("tile:") + title);
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(16, 4, 16, 4);
    column->setSpacing(2);
    auto* heading = new QLabel(title, tile);
    QFont font = heading->font();
    font.setPixelSize(16);
    heading->setFont(font);
    auto* note = new QLabel(subtitle, tile);
    note->setStyleSheet(QStringLiteral("color: gray;"));
    column->addWidget(heading);
    column->addWidget(note);
    return tile;
}
} // namespace

// searchResult starts as an empty result owned by the page, so pageUp, pageDown and toggleFindMode
// have something to call before any search.
PdfReaderPage::PdfReaderPage(QString address, DocumentBytes::Shared document, bool continuous, bool vertical,
                             QWidget* parent)
    : ThemedPage(parent), url(std::move(address)), bytes(std::move(document)),
      pdfViewerController(new PdfViewerController(this)), searchResult(new PdfTextSearchResult(this)),
      isContinuousPage(continuous), isVerticalScroll(vertical) {
    connect(pdfViewerController, &PdfViewerController::changed, this, &PdfReaderPage::_pdfControllerListener);
}

void PdfReaderPage::build() {
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("readerBar"));
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(6);
    // makeButton, addReaderButtons and fitButton reach the subclass's overrides only because
    // build() runs after construction; from this class's constructor they would hit the pure
    // virtuals.
    m_back = makeButton(
        Glyphs::Glyph::ArrowBack, [this] { closeReader(); }, true);
    m_back->setObjectName(QStringLiteral("back"));
    row->addWidget(m_back);
    m_findField = new QLineEdit(m_bar);
    m_findField->setObjectName(QStringLiteral("findField"));
    m_findField->setPlaceholderText(QStringLiteral("Find..."));
    // The search runs only on Return, not on each keystroke; an empty field clears the result in
    // _performSearch.
    connect(m_findField, &QLineEdit::returnPressed, this, [this] { _performSearch(m_findField->text()); });
    row->addWidget(m_findField, 1);
    m_gap = new QWidget(m_bar);
    row->addWidget(m_gap, 1);
    m_up = makeButton(Glyphs::Glyph::ArrowUp, [this] { pageUp(); });
    m_up->setObjectName(QStringLiteral("pageUp"));
    m_down = makeButton(Glyphs::Glyph::ArrowDown, [this] { pageDown(); });
    m_down->setObjectName(QStringLiteral("pageDown"));
    m_bookmarks = makeButton(Glyphs::Glyph::Bookmark, [this] { openBookmarks(); });
    m_bookmarks->setObjectName(QStringLiteral("bookmarks"));
    row->addWidget(m_up);
    row->addWidget(m_down);
    row->addWidget(m_bookmarks);
    // Remembers where the subclass's buttons begin so the loop below can collect them.
    const int before = row->count();
    addReaderButtons(row, true);
    m_settings = makeButton(Glyphs::Glyph::Settings, [this] { _showSettingsDialog(); });
    m_settings->setObjectName(QStringLiteral("displaySettings"));
    row->addWidget(m_settings);
    addReaderButtons(row, false);
    // Everything hidden in find mode: bookmarks, settings, and every widget either
    // addReaderButtons call added, skipping settings (already listed) and layout items that are
    // not widgets. Up, down and search stay visible.
    m_outsideFind = {m_bookmarks, m_settings};
    for (int i = before; i < row->count(); ++i)
        if (QWidget* widget = row->itemAt(i)->widget(); widget && widget != m_settings)
            m_outsideFind.append(widget);
    m_search = makeButton(Glyphs::Glyph::Search, [this] { toggleFindMode(); });
    m_search->setObjectName(QStringLiteral("search"));
    row->addWidget(m_search);
    // Created without a parent; adding it to the padding layout below reparents it to the tap
    // area.
    m_themeImage = new ThemeIcon();
    m_themeTap = new TapArea([this] { flipTheme(); }, m_bar);
    m_themeTap->setObjectName(QStringLiteral("themeImage"));
    m_themeTap->setCursor(Qt::PointingHandCursor);
    auto* padding = new QHBoxLayout(m_themeTap);
    padding->setContentsMargins(10, 10, 10, 10);
    padding->addWidget(m_themeImage);
    row->addWidget(m_themeTap);

    PdfViewer::Callbacks callbacks;
    callbacks.documentLoaded = [this] { documentLoaded(); };
    callbacks.documentLoadFailed = [this](const QString& error, const QString& description) {
        onLoadFailed(error, description);
    };
    callbacks.textSelectionChanged = [this](const std::optional<QString>& text) {
        textSelectionChanged(text);
    };
    auto* viewer = new PdfViewer(pdfViewerController, std::move(callbacks), this);
    // A QPointer, so it reads null once the viewer is gone; rebuild, openBookmarks and
    // toggleFindMode check it.
    pdfViewerKey = viewer;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(viewer, 1);
    if (bytes)
        viewer->loadFromBytes(bytes);
    else
        viewer->loadFromUrl(url);
    // Both return early while m_bar is null, so they first take effect here.
    windowResized();
    rebuild();
}

void PdfReaderPage::closeReader() {
    if (Navigator* navigator = Navigator::of(this))
        navigator->pop();
}

void PdfReaderPage::rebuild() {
    if (!m_bar)
        return;
    m_findField->setVisible(isFindMode);
    m_gap->setVisible(!isFindMode);
    for (QWidget* widget : std::as_const(m_outsideFind))
        widget->setVisible(!isFindMode);
    // In find mode up and down step through hits and are always active; otherwise they follow the
    // page flags, e.g. on page 1 of 5 up is idle and down active.
    m_up->setColour(isFindMode || canGoPrevious ? kActive : kIdle);
    m_down->setColour(isFindMode || canGoNext ? kActive : kIdle);
    m_search->setGlyph(isFindMode ? Glyphs::Glyph::Close : Glyphs::Glyph::Search);
    // Direction is passed even in single-page layout.
    if (pdfViewerKey)
        pdfViewerKey->setPageLayout(isContinuousPage ? PdfPageView::Layout::Continuous
                                                     : PdfPageView::Layout::SinglePage,
                                    isVerticalScroll ? Qt::Vertical : Qt::Horizontal);
}

void PdfReaderPage::windowResized() {
    if (!m_bar)
        return;
    // Includes the back button and the subclass's buttons, since all are children of the bar.
    for (GlyphButton* button : m_bar->findChildren<GlyphButton*>())
        fitButton(button);
    m_themeImage->setIconWidth(themeImageWidth());
}

void PdfReaderPage::themeChanged() {
    // themeChanged can arrive before build(), when the field does not exist yet.
    if (m_findField)
        m_findField->setStyleSheet(
            QStringLiteral("QLineEdit { border: none; background: transparent; color: %1;"
                           " font-size: 16px; }")
                .arg(isDark() ? QStringLiteral("#F5F5F5") : QStringLiteral("#222227")));
}

// Coalesces a burst of controller changes into one update: only the first queues the timer, and
// the timer reads the controller after the burst. Page numbers are 1-based here: on page 3 of 3,
// canGoPrevious is true and canGoNext false. The timer is tied to this page, so it is dropped if
// the page is destroyed first.
void PdfReaderPage::_pdfControllerListener() {
    if (m_listenerQueued)
        return;
    m_listenerQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_listenerQueued = false;
        canGoPrevious = pdfViewerController->pageNumber() > 1;
        canGoNext = pdfViewerController->pageNumber() < pdfViewerController->pageCount();
        rebuild();
    });
}

// An empty term clears the current result in place; a non-empty one swaps in the controller's new
// result and leaves the bar update to _searchListener when that result changes.
void PdfReaderPage::_performSearch(const QString& term) {
    if (term.isEmpty()) {
        if (searchResult)
            searchResult->clear();
        isSearchResultShown = false;
        rebuild();
        return;
    }
    if (searchResult)
        disconnect(searchResult, &PdfTextSearchResult::changed, this, &PdfReaderPage::_searchListener);
    searchResult = pdfViewerController->searchText(term);
    connect(searchResult, &PdfTextSearchResult::changed, this, &PdfReaderPage::_searchListener);
}

// isSearchResultShown turns true only on the next turn, so another change in this same turn still
// sees the earlier value. The toast shows when there are no hits and either find mode is on or no
// earlier search showed hits.
void PdfReaderPage::_searchListener() {
    if (!searchResult)
        return;
    if (searchResult->hasResult()) {
        QTimer::singleShot(0, this, [this] { isSearchResultShown = true; });
    } else if (isFindMode || !isSearchResultShown) {
        ShowToast::showToast(QStringLiteral("No result found"));
    }
    rebuild();
}

// In find mode steps to the previous hit; otherwise turns the page only when the flag allows.
void PdfReaderPage::pageUp() {
    if (isFindMode) {
        if (searchResult)
            searchResult->previousInstance();
    } else if (canGoPrevious) {
        pdfViewerController->previousPage();
    }
}

// Mirror of pageUp: next hit in find mode, else the next page when allowed.
void PdfReaderPage::pageDown() {
    if (isFindMode) {
        if (searchResult)
            searchResult->nextInstance();
    } else if (canGoNext) {
        pdfViewerController->nextPage();
    }
}

void PdfReaderPage::openBookmarks() {
    if (pdfViewerKey)
        pdfViewerKey->openBookmarkView();
}

// Clears the result whether entering or leaving find mode. rebuild() runs before setFocus so the
// field is already visible when it takes focus, and the viewport repaint drops the old hit
// outlines.
void PdfReaderPage::toggleFindMode() {
    if (searchResult)
        searchResult->clear();
    isFindMode = !isFindMode;
    if (isFindMode) {
        m_findField->clear();
        rebuild();
        m_findField->setFocus();
    } else {
        rebuild();
    }
    if (pdfViewerKey)
        pdfViewerKey->pageView()->viewport()->update();
}

// Without a Providers ancestor the tap does nothing.
void PdfReaderPage::flipTheme() {
    if (Providers* providers = Providers::of(this)) {
        auto* theme = providers->get<DarkThemeProvider>();
        theme->setDarkTheme(!theme->darkTheme());
    }
}

// choose(flag) makes a tile callback that writes the chosen value into that flag, rebuilds and
// closes the dialog; guard keeps it from touching a dialog already gone. E.g. "Horizontal
// Scrolling" passes false, so isVerticalScroll becomes false and rebuild sets Qt::Horizontal.
ReaderDialog* PdfReaderPage::_showSettingsDialog() {
    auto* dialog = new ReaderDialog(QStringLiteral("Display Settings"), this);
    QVBoxLayout* content = dialog->content();
    content->addWidget(
        listTile(QStringLiteral("View Mode"), QStringLiteral("Choose how the pages are displayed"), dialog));
    QPointer<ReaderDialog> guard(dialog);
    auto choose = [this, guard](bool* flag) {
        return [this, guard, flag](bool value) {
            *flag = value;
            rebuild();
            if (guard)
                guard->close();
        };
    };
    content->addWidget(new CustomRadioListTile(QStringLiteral("Continuous Page"), true, isContinuousPage,
                                               choose(&isContinuousPage), dialog));
    content->addWidget(new CustomRadioListTile(QStringLiteral("Page by Page"), false, isContinuousPage,
                                               choose(&isContinuousPage), dialog));
    // The direction section is built only when the dialog opens in continuous layout; any choice
    // closes the dialog, so it never shows a stale section.
    if (isContinuousPage) {
        auto* divider = new QFrame(dialog);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        divider->setStyleSheet(QStringLiteral("color: #D0D0D0;"));
        content->addWidget(divider);
        content->addWidget(listTile(QStringLiteral("Scrolling Direction"),
                                    QStringLiteral("Choose the scrolling direction"), dialog));
        content->addWidget(new CustomRadioListTile(QStringLiteral("Vertical Scrolling"), true,
                                                   isVerticalScroll, choose(&isVerticalScroll), dialog));
        content->addWidget(new CustomRadioListTile(QStringLiteral("Horizontal Scrolling"), false,
                                                   isVerticalScroll, choose(&isVerticalScroll), dialog));
    }
    dialog->addButton(QStringLiteral("Cancel"));
    return dialog->present();
}

// The dialog belongs to over, not to a reader, so it can outlive the reader that failed.
ReaderDialog* PdfReaderPage::showErrorDialog(QWidget* over, const QString& error,
                                             const QString& description) {
    auto* dialog = new ReaderDialog(error, over);
    dialog->addText(description);
    dialog->addButton(QStringLiteral("OK"));
    return dialog->present();
}

// The parent is picked before popping because popping can remove this page. It pops only when this
// page is on top, so a late failure never closes another page.
void PdfReaderPage::onLoadFailed(const QString& error, const QString& description) {
    Navigator* navigator = Navigator::of(this);
    QWidget* over = navigator ? static_cast<QWidget*>(navigator) : window();
    if (navigator && navigator->currentPage() == this)
        navigator->pop();
    showErrorDialog(over, error, description);
}
