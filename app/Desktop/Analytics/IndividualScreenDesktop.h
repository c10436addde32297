#pragma once

#include "StatisticsPage.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <map>

class AverageSessionPane;
class CustomFilterIconTextRow;
class IndividualDateRangeCustomButtons;
class KeywordGrid;
class KeywordPane;
class LoginHistoryPane;
class PopularBooksPane;
class QLabel;
class QStackedWidget;
class SessionDurationProvider;
class StudentSearchField;

// The desktop statistics of one student: a typed student id is searched for the chosen range; the
// tiles then show the student's last login, average session with its weekday chart, keywords,
// books and login history, which can be exported to PDF.
class IndividualScreenDesktop : public StatisticsPage {
    Q_OBJECT
public:
    enum class Pane { None, AverageSession, TopKeywords, PopularBooks, LastLogin, LoginHistory };

    explicit IndividualScreenDesktop(QWidget* parent = nullptr);

    Pane selectedPane() const { return m_pane; }
    void selectPane(Pane pane);
    CustomFilterIconTextRow* tile(Pane pane) const;
    StudentSearchField* searchField() const { return m_search; }
    IndividualDateRangeCustomButtons* rangeButtons() const { return m_range; }
    QWidget* currentRightPane() const;
    LoginHistoryPane* loginHistoryPane() const { return m_history; }
    // What the body shows: "loading", "error", "prompt" ("Enter Student ID For Search Student
    // Detail"), "noData" ("No Data Found") or "tiles".
    QString bodyState() const;

    // A search with the field's text; nothing while the field is empty.
    void search();
    // Writes the login history to a PDF file and opens it; the tile's button turns meanwhile.
    QCoro::Task<> generateLoginHistoryPDF();

protected:
    void attached() override;
    void rebuild() override;
    void windowResized() override;

private:
    void fitBody();

    Pane m_pane = Pane::None;
    QPointer<SessionDurationProvider> m_sessions;
    IndividualDateRangeCustomButtons* m_range;
    StudentSearchField* m_search;
    QStackedWidget* m_body = nullptr;
    QWidget* m_spinner;
    QLabel* m_message;
    QWidget* m_tiles;
    QWidget* m_tilesGap = nullptr;
    std::map<Pane, CustomFilterIconTextRow*> m_tileOf;
    KeywordGrid* m_band;
    QStackedWidget* m_right;
    QWidget* m_empty;
    AverageSessionPane* m_average;
    KeywordPane* m_keywords;
    PopularBooksPane* m_popular;
    LoginHistoryPane* m_history;
};
