#pragma once

#include "Components/ThemedPage.h"
#include "Shared/Collections/CollectionCardDesktop.h"

#include <QPointer>

class BookShelfComponentDesktop;
class CardGrid;
class AppBarDesktop;
class CustomReadingListDesktopDrawer;
class DesktopBookShelfCustomButtons;
class DownloadItemProvider;
class FavoriteItemProvider;
class HomeProvider;
class QLabel;
class QStackedWidget;

// The Bookshelf tab while online: the user's downloads as a grid of cards, with a title search, a
// Book / Article / All filter, the reading-list drawer and the empty panel.
class BookShelfScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit BookShelfScreenDesktop(QWidget* parent = nullptr);

    enum class Content { Message, SearchGrid, ListGrid, EmptyPanel };
    Content content() const;
    QString message() const;
    CardGrid* grid() const { return m_grid; }
    AppBarDesktop* header() const { return m_header; }
    DesktopBookShelfCustomButtons* filterRow() const { return m_filter; }
    CustomReadingListDesktopDrawer* drawer() const { return m_drawer; }
    // The search field's action.
    void submitSearch(const QString& text);

protected:
    void windowResized() override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void attach();
    void rebuild();

    QPointer<HomeProvider> m_home;
    QPointer<DownloadItemProvider> m_shelf;
    QPointer<FavoriteItemProvider> m_favourites;
    DesktopBookShelfCustomButtons* m_filter;
    AppBarDesktop* m_header;
    QStackedWidget* m_content;
    QLabel* m_message;
    CardGrid* m_grid;
    BookShelfComponentDesktop* m_empty;
    CustomReadingListDesktopDrawer* m_drawer;
    Content m_shown = Content::EmptyPanel;
    QList<CollectionCardDesktop::Fields> m_cardFields; // of the cards in the grid
};
