#pragma once

#include "AccountChangePage.h"

#include <qcoro/qcorotask.h>

class AccountChangeButton;
class CodeEntryField;
class Countdown;
class QLabel;
class TapArea;

// The second step of the e-mail change: the code sent to the new address, typed into six boxes
// within two minutes. "Submit" confirms the change and returns to a new profile; once the time is
// up the boxes are closed and "Send again " goes back to the address.
class EmailVerificationComponent : public AccountChangePage {
    Q_OBJECT
public:
    explicit EmailVerificationComponent(QWidget* parent = nullptr);

    static constexpr int codeLength = 6;
    static constexpr int secondsToType = 120;

    Countdown* countdown() const { return m_countdown; }
    QLabel* timeLabel() const { return m_time; }
    CodeEntryField* codeField() const { return m_code; }
    AccountChangeButton* submitButton() const { return m_submit; }
    // The row shown once the time is up.
    QWidget* resendRow() const { return m_resendRow; }
    TapArea* sendAgain() const { return m_sendAgain; }

    // The checks of "Submit", then the second step (refused while a request runs).
    void submit();

private:
    void showTime();
    QCoro::Task<> confirm(QString code);

    Countdown* m_countdown;
    QLabel* m_time;
    CodeEntryField* m_code;
    AccountChangeButton* m_submit;
    QWidget* m_resendRow;
    TapArea* m_sendAgain;
};
