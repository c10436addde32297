#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class BookInfo;
class BookShelfComponentDesktop;
class LazyGrid;
class SummaryInfo;
class CustomProgressIndicator;
class HomeProvider;
class QLabel;
class QStackedWidget;
class VornBookShelfCustomButtons;

// The offline bookshelf: the books and summaries kept on this computer, filtered by kind (Book,
// Article, All, Summary). A stored book opens from its stored bytes; a summary opens in the
// summary view; both can be deleted. The lists are loaded when the screen is first shown.
class VornBookshelfDesktopScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit VornBookshelfDesktopScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    // What the content area shows now.
    enum class Content { Spinner, EmptyPanel, Message, Grid };
    Content content() const;
    QString message() const;
    LazyGrid* grid() const { return m_grid; }
    VornBookShelfCustomButtons* filterRow() const { return m_filter; }

protected:
    void windowResized() override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    QCoro::Task<> firstShown();
    void rebuild();
    QWidget* buildCell(int cell, QWidget* parent) const;
    QString cellKey(int cell) const;

    bool m_loading = true;
    bool m_started = false;
    QPointer<HomeProvider> m_home;
    QLabel* m_title;
    VornBookShelfCustomButtons* m_filter;
    QStackedWidget* m_content;
    CustomProgressIndicator* m_spinner;
    BookShelfComponentDesktop* m_empty;
    QLabel* m_message;
    LazyGrid* m_grid;
    // What the grid's cells show: the summaries, or the books of the kind (their positions in the
    // stored list), taken from the holder at the last drawing.
    bool m_summaryCells = false;
    std::vector<std::shared_ptr<const SummaryInfo>> m_summaries;
    std::vector<std::shared_ptr<const BookInfo>> m_stored;
    std::vector<std::shared_ptr<const BookInfo>> m_books; // as listed (untyped books as books)
    std::vector<std::size_t> m_cellBooks;
};
