#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

class HomeProvider;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class VornBookShelfCustomButtons;

// The compact offline bookshelf: the stored books and summaries in a vertical list, with the
// offline filter row. The lists are loaded again whenever the screen's visibility changes.
class VornBookshelfScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit VornBookshelfScreen(QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    QString message() const;
    // The ids of the cards and tiles shown, in order.
    QStringList shownIds() const;
    QCoro::Task<> reload();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rebuild();

    bool m_loading = true;
    QPointer<HomeProvider> m_home;
    VornBookShelfCustomButtons* m_filter;
    QStackedWidget* m_content;
    QLabel* m_message;
    QWidget* m_list;
    QVBoxLayout* m_cells;
};
