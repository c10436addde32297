#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

class BookShelfComponentDesktop;
class CardGrid;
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
    CardGrid* grid() const { return m_grid; }
    VornBookShelfCustomButtons* filterRow() const { return m_filter; }

protected:
    void windowResized() override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    QCoro::Task<> firstShown();
    void rebuild();

    bool m_loading = true;
    bool m_started = false;
    QPointer<HomeProvider> m_home;
    QLabel* m_title;
    VornBookShelfCustomButtons* m_filter;
    QStackedWidget* m_content;
    CustomProgressIndicator* m_spinner;
    BookShelfComponentDesktop* m_empty;
    QLabel* m_message;
    CardGrid* m_grid;
    QString m_shown; // what the grid holds, to rebuild it only when that changes
};
