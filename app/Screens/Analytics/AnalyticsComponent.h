#pragma once

#include "CompactStatisticsPage.h"

#include <qcoro/qcorotask.h>

#include <map>

class CustomAnalyticBackButton;
class CustomBarChart;
class CustomFilterIconTextRow;
class DateRangeCustomButtons;
class KeywordGrid;
class QLabel;
class QStackedWidget;

// The compact statistics overview: the back row with the "Individual Statistic" chip, the range
// buttons and the tiles, which push the list, average and popular books pages; the most active
// days and the keywords unfold in bands.
class AnalyticsComponent : public CompactStatisticsPage {
    Q_OBJECT
public:
    enum class Tile {
        TotalUsers,
        LoggedInUsers,
        NonLoggedInUsers,
        AverageSession,
        MostActiveDays,
        TopKeywords,
        PopularBooks
    };

    explicit AnalyticsComponent(QWidget* parent = nullptr);

    CustomFilterIconTextRow* tile(Tile tile) const;
    CustomAnalyticBackButton* backRow() const { return m_back; }
    DateRangeCustomButtons* rangeButtons() const { return m_range; }
    CustomBarChart* chart() const { return m_chart; }
    KeywordGrid* keywordBand() const { return m_keywords; }
    QString tileListState() const;

    QCoro::Task<> fetchData();

protected:
    void attached() override;
    void rebuild() override;

private:
    bool m_firstLoadPending = true;
    bool m_firstLoadFailed = false;
    CustomAnalyticBackButton* m_back;
    DateRangeCustomButtons* m_range;
    QStackedWidget* m_list;
    QWidget* m_spinner;
    QLabel* m_error;
    QWidget* m_tiles;
    std::map<Tile, CustomFilterIconTextRow*> m_tileOf;
    CustomBarChart* m_chart;
    KeywordGrid* m_keywords;
};
