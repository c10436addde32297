#pragma once

#include "Components/ElidedLabel.h"
#include "Components/SizedWidget.h"

class AnalyticsProvider;
class CustomFilterIconTextRow;
class QStackedWidget;
class QTableWidget;
class SessionDurationProvider;

// The login history of one student: a header tile, a box with the student's id and e-mail, and
// the sessions' table (date, time in, time out, duration), a spinner while they load, "No Data
// Found" without sessions, or the error text when their request failed.
class LoginHistoryPane : public SizedWidget {
    Q_OBJECT
public:
    explicit LoginHistoryPane(QWidget* parent = nullptr);

    void refresh(const AnalyticsProvider& analytics, const SessionDurationProvider& sessions, bool dark);
    QTableWidget* table() const { return m_table; }
    // "loading", "table", "empty" or "error".
    QString state() const;
    QLabel* idLabel() const { return m_idLabel; }
    QLabel* idValue() const { return m_idValue; }
    QLabel* emailValue() const { return m_emailValue; }

protected:
    void windowResized() override;

private:
    CustomFilterIconTextRow* m_header;
    QWidget* m_box;
    QLabel* m_idLabel;
    ElidedLabel* m_idValue;
    QLabel* m_emailLabel;
    ElidedLabel* m_emailValue;
    QStackedWidget* m_stack;
    QWidget* m_spinner;
    QTableWidget* m_table;
    QLabel* m_message;
};
