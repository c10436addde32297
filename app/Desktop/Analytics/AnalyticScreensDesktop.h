#pragma once

#include "StatisticsPage.h"

#include <qcoro/qcorotask.h>

#include <map>

class AverageSessionPane;
class CustomFilterIconTextRow;
class CustomKeywordButtonText;
class DateRangeCustomButtons;
class KeywordGrid;
class KeywordPane;
class PopularBooksPane;
class QLabel;
class QStackedWidget;
class UserListPane;

// The desktop statistics overview: the institution's users, who signed in during the chosen period
// and who did not, the average session with its weekday chart, the top keywords and the most
// downloaded books. Tiles at the left open their pane at the right; the range buttons reload the
// figures; the "Individual Statistic" chip opens one student's statistics. An expired token
// closes the statistics with "Session Time Out!".
class AnalyticScreensDesktop : public StatisticsPage {
    Q_OBJECT
public:
    enum class Pane {
        None,
        TotalUsers,
        LoggedInUsers,
        NonLoggedInUsers,
        AverageSession,
        TopKeywords,
        PopularBooks
    };

    explicit AnalyticScreensDesktop(QWidget* parent = nullptr);

    Pane selectedPane() const { return m_pane; }
    void selectPane(Pane pane);
    CustomFilterIconTextRow* tile(Pane pane) const;
    DateRangeCustomButtons* rangeButtons() const { return m_range; }
    CustomKeywordButtonText* individualChip() const { return m_chip; }
    QWidget* currentRightPane() const;
    // What the tile list shows: "loading", "error" or "tiles".
    QString tileListState() const;
    KeywordGrid* keywordBand() const { return m_band; }

    // The first load, for the range of the highlighted button.
    QCoro::Task<> fetchData();

    // The names of the statistics routes, which an expired token closes.
    static bool isStatisticsRoute(const QString& name);

protected:
    void attached() override;
    void rebuild() override;

private:
    void openIndividual();
    void sessionExpired();

    Pane m_pane = Pane::None;
    bool m_firstLoadPending = true;
    bool m_firstLoadFailed = false;
    DateRangeCustomButtons* m_range;
    CustomKeywordButtonText* m_chip;
    QStackedWidget* m_tileList;
    QWidget* m_spinner;
    QLabel* m_error;
    QWidget* m_tiles;
    std::map<Pane, CustomFilterIconTextRow*> m_tileOf;
    KeywordGrid* m_band;
    QStackedWidget* m_right;
    QWidget* m_empty;
    std::map<Pane, UserListPane*> m_lists;
    AverageSessionPane* m_average;
    KeywordPane* m_keywords;
    PopularBooksPane* m_popular;
};
