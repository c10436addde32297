#pragma once

#include "Components/ThemedPage.h"

#include <qcoro/qcorotask.h>

#include <cstddef>

class CustomAppBar;
class CustomReadingListDrawer;
class HolderLink;
class LazyGrid;
class QStackedWidget;

// The compact "View all" list: every recommendation (showRecommendations) or every top pick,
// unfiltered, as compact cards under the compact top bar with its back arrow. Each time the page
// becomes fully visible it reloads the favourites, and shows the large spinner until the first
// reload ends. A tap on a card opens its compact book page.
class ViewAll : public ThemedPage {
    Q_OBJECT
public:
    explicit ViewAll(bool showRecommendations, QWidget* parent = nullptr);

    bool showRecommendations() const { return m_showRecommendations; }
    bool isLoading() const { return m_isLoading; }
    CustomAppBar* appBar() const { return m_appBar; }
    LazyGrid* list() const { return m_list; }
    CustomReadingListDrawer* drawer() const { return m_drawer; }

    // A tap on the card of the item at that position.
    void openItem(std::size_t index);
    void rebuild();

protected:
    void windowResized() override;

private:
    QCoro::Task<> becameVisible();
    std::size_t itemCount() const;

    bool m_showRecommendations;
    bool m_isLoading = true;
    HolderLink* m_link;
    CustomAppBar* m_appBar;
    QStackedWidget* m_content;
    LazyGrid* m_list;
    CustomReadingListDrawer* m_drawer;
};
