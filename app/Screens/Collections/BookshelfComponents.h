#pragma once

#include "Components/SizedWidget.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <vector>

class BookShelfCustomButtons;
class CustomAppBar;
class CustomTextField;
class HolderLink;
class LazyGrid;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// The compact server bookshelf: the top bar, the title search (while connected), the Book /
// Article / All buttons and the content area, which shows, in this order of precedence, the
// search results while the field holds text, a spinner for a moment each time the screen becomes
// fully visible, and then the downloads with "Load more" (or the empty panel), or, without a
// connection, the books stored on this computer.
class BookshelfComponents : public SizedWidget {
    Q_OBJECT
public:
    enum class Content { Spinner, Message, Results, Entries, EmptyOnline, Stored, EmptyOffline };
    // What follows the downloads' cards.
    enum class LastCell { Empty, Spinner, LoadMore };

    static constexpr int busyMs = 1000;
    static constexpr int pageSize = 25;

    explicit BookshelfComponents(QWidget* parent = nullptr);

    CustomAppBar* appBar() const { return m_appBar; }
    QLineEdit* searchField() const;
    bool searchShown() const;
    BookShelfCustomButtons* filterButtons() const { return m_buttons; }
    bool isBusy() const { return m_busy; }
    Content shownContent() const;
    QString message() const;
    LazyGrid* resultsList() const { return m_results; }
    LazyGrid* entriesList() const { return m_entries; }
    // The positions with a card: in the kind's result list, or in the downloads.
    const std::vector<std::size_t>& shownResults() const { return m_shownResults; }
    const std::vector<std::size_t>& shownEntries() const { return m_shownEntries; }
    LastCell lastCell() const { return m_lastCell; }
    // The ids of the stored books shown without a connection, in order.
    QStringList storedIds() const;

    // The search field's submission: the title search, then "tdl_search".
    void submit(const QString& text);
    QCoro::Task<> loadMore();
    void openResult(std::size_t index);
    void rebuild();

Q_SIGNALS:
    // The top bar's menu icon: the page opens its reading-list drawer.
    void menuRequested();

protected:
    void windowResized() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showAppBar(bool online);
    void rebuildResults();
    void rebuildEntries();
    // "tdl_click" for every entry the list shows, each time the list is built.
    void logListedEntries();
    void rebuildStored();
    void say(const QString& text);

    HolderLink* m_link;
    QVBoxLayout* m_column;
    CustomAppBar* m_appBar = nullptr;
    bool m_barOnline = true;
    CustomTextField* m_search;
    BookShelfCustomButtons* m_buttons;
    QStackedWidget* m_content;
    QLabel* m_message;
    LazyGrid* m_results;
    LazyGrid* m_entries;
    QWidget* m_stored;
    QVBoxLayout* m_storedCells;
    QTimer* m_busyTimer;
    bool m_busy = true;
    QString m_kind;
    std::vector<std::size_t> m_shownResults;
    std::vector<std::size_t> m_shownEntries;
    LastCell m_lastCell = LastCell::Empty;
    QStringList m_storedIds;
};
