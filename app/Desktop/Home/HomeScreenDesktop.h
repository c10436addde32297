#pragma once

#include "Components/ThemedPage.h"

#include <qcoro/qcorotask.h>

#include <vector>

class AppBarDesktop;
class CustomReadingListDesktopDrawer;
class HolderLink;
class LazyGrid;
class QLabel;
class QStackedWidget;
class UNIListDesktop;

// The root screen of the Home tab: the page header with the search field and the home filter,
// and below it either the recommendations beside the university's books (empty search field) or
// the search results of the chosen type with "Load more" at their end.
class HomeScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit HomeScreenDesktop(QWidget* parent = nullptr);

    AppBarDesktop* appBar() const { return m_appBar; }
    // 0 the results, 1 the recommendations and the university's books.
    int shownView() const;
    bool resultsLoading() const;
    LazyGrid* resultsGrid() const { return m_results; }
    LazyGrid* recommendationsGrid() const { return m_recommendations; }
    QLabel* noRecommendations() const { return m_noRecommendations; }
    UNIListDesktop* universityPanel() const { return m_university; }
    CustomReadingListDesktopDrawer* drawer() const { return m_drawer; }
    // The positions in the current result list of the cells, in order (the last cell is
    // "Load more" when loadMoreShown()).
    const std::vector<std::size_t>& shownResults() const { return m_shownResults; }
    bool loadMoreShown() const { return m_loadMore; }

    // The search field's submission.
    void submit(const QString& text);
    void loadMore();
    void openResult(std::size_t index);
    void openRecommendation(std::size_t index);
    void openReadingLists();
    void rebuild();

protected:
    void windowResized() override;
    // A theme change while the page was covered leaves hidden labels with the application's font;
    // the sizes are put back when the page shows again.
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> search(QString text);

    HolderLink* m_link;
    AppBarDesktop* m_appBar;
    QStackedWidget* m_content;
    QStackedWidget* m_resultsStack;
    LazyGrid* m_results;
    QWidget* m_resultsSpinner;
    QWidget* m_recommendationsPanel;
    QLabel* m_recommendationsTitle;
    QWidget* m_recommendationsGap;
    QStackedWidget* m_recommendationsArea;
    QLabel* m_noRecommendations;
    LazyGrid* m_recommendations;
    UNIListDesktop* m_university;
    QWidget* m_bottomGap;
    CustomReadingListDesktopDrawer* m_drawer;
    std::vector<std::size_t> m_shownResults;
    std::vector<std::size_t> m_shownRecommendations;
    bool m_loadMore = false;
    QString m_choice;
};
