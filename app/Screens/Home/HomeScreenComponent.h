#pragma once

#include "Components/SizedWidget.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstddef>
#include <vector>

class CustomAppBar;
class CustomTextField;
class HolderLink;
class HomeCustomButtons;
class LazyGrid;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class ViewAllWidget;

// The compact home: the top bar, the search field, the Book / Article / All buttons and the
// content area, which shows, in this order of precedence, the large spinner until the screen was
// first fully visible, the search results while the field holds text, and otherwise the
// recommendations and top picks shelves with their "View all" links. Opening a book and
// submitting a search log their usage events.
class HomeScreenComponent : public SizedWidget {
    Q_OBJECT
public:
    enum class Content { Spinner, Results, EmptyText, Shelves };

    explicit HomeScreenComponent(QWidget* parent = nullptr);

    CustomAppBar* appBar() const { return m_appBar; }
    QLineEdit* searchField() const;
    HomeCustomButtons* filterButtons() const { return m_buttons; }
    bool isLoading() const { return m_isLoading; }
    Content shownContent() const;
    // The text of the empty results, or of an empty shelf.
    QString emptyText() const;
    QLabel* recommendationsText() const { return m_recommendationsText; }
    QLabel* topPicksText() const { return m_topPicksText; }
    ViewAllWidget* recommendationsLink() const { return m_recommendationsLink; }
    ViewAllWidget* topPicksLink() const { return m_topPicksLink; }
    LazyGrid* resultsList() const { return m_results; }
    // The positions in the chosen result list that have a card, in order; "Load more" follows
    // them while the list can grow.
    const std::vector<std::size_t>& shownResults() const { return m_shownResults; }
    bool loadMoreShown() const { return m_loadMore; }
    // The positions of the recommendations and top picks that the shelves show.
    const std::vector<std::size_t>& shownRecommendations() const { return m_shownRecommendations; }
    const std::vector<std::size_t>& shownTopPicks() const { return m_shownTopPicks; }

    // The search field's submission: the three searches, then "tdl_search".
    QCoro::Task<> submit(QString text);
    void loadMore();
    void openResult(std::size_t index);
    void openRecommendation(std::size_t index);
    void openTopPick(std::size_t index);
    void openRecommendationsList();
    void openTopPicksList();
    void rebuild();

Q_SIGNALS:
    // The top bar's menu icon: the page opens its reading-list drawer.
    void menuRequested();

protected:
    void windowResized() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void rebuildResults();
    void rebuildShelves();
    // Fills a shelf's row with cover cards of the positions, unless it shows them already.
    void fillRow(QBoxLayout* row, std::vector<std::size_t>& shown, const std::vector<std::size_t>& wanted,
                 bool topPicks);
    void logClick(const QString& clickType, const QString& title, const QString& author);

    HolderLink* m_link;
    CustomAppBar* m_appBar;
    CustomTextField* m_search;
    HomeCustomButtons* m_buttons;
    QStackedWidget* m_content;
    QLabel* m_emptyText;
    LazyGrid* m_results;
    QScrollArea* m_shelves;
    ViewAllWidget* m_recommendationsLink;
    QStackedWidget* m_recommendationsArea;
    QLabel* m_recommendationsText;
    QScrollArea* m_recommendationsRowArea;
    QBoxLayout* m_recommendationsRow;
    ViewAllWidget* m_topPicksLink;
    QStackedWidget* m_topPicksArea;
    QLabel* m_topPicksText;
    QScrollArea* m_topPicksRowArea;
    QBoxLayout* m_topPicksRow;
    bool m_isLoading = true;
    bool m_loadMore = false;
    QString m_choice;
    std::vector<std::size_t> m_shownResults;
    std::vector<std::size_t> m_shownRecommendations;
    std::vector<std::size_t> m_shownTopPicks;
    std::vector<std::size_t> m_rowRecommendations; // what the rows hold now
    std::vector<std::size_t> m_rowTopPicks;
};
