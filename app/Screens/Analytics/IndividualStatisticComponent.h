#pragma once

#include "CompactStatisticsPage.h"
#include "Components/ElidedLabel.h"

#include <map>

class CustomBarChart;
class CustomFilterIconTextRow;
class IndividualDateRangeCustomButtons;
class KeywordGrid;
class QLabel;
class QStackedWidget;
class StudentSearchField;

// The compact statistics of one student: the range buttons, the student search, and once the
// student's session report has figures a card with the student's id and e-mail and four tiles
// (average session, most active days, keywords, books).
class IndividualStatisticComponent : public CompactStatisticsPage {
    Q_OBJECT
public:
    enum class Tile { AverageSession, MostActiveDays, TopKeywords, PopularBooks };

    explicit IndividualStatisticComponent(QWidget* parent = nullptr);

    StudentSearchField* searchField() const { return m_search; }
    IndividualDateRangeCustomButtons* rangeButtons() const { return m_range; }
    CustomFilterIconTextRow* tile(Tile tile) const;
    // "loading", "prompt", "noData" or "tiles".
    QString bodyState() const;
    QString email() const { return m_email; }
    QLabel* cardIdValue() const { return m_cardId; }
    QLabel* cardEmailValue() const { return m_cardEmail; }

    void search();

protected:
    void rebuild() override;
    void windowResized() override;

private:
    void fitBody();

    QString m_email;
    IndividualDateRangeCustomButtons* m_range;
    StudentSearchField* m_search;
    QStackedWidget* m_body;
    QWidget* m_spinner;
    QLabel* m_message;
    QWidget* m_content;
    ElidedLabel* m_cardId;
    ElidedLabel* m_cardEmail;
    std::map<Tile, CustomFilterIconTextRow*> m_tileOf;
    CustomBarChart* m_chart;
    KeywordGrid* m_keywords;
};
