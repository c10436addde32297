#pragma once

#include "CompactAccountPage.h"

class Countdown;
class CodeEntryField;
class CompactButton;
class TapArea;

// The compact reset's code: eight boxes and two minutes to fill them. Next checks the code and
// moves on to the new password; every refusal is a toast.
class VerificationCodeScreen : public CompactAccountPage {
    Q_OBJECT
public:
    static constexpr int codeLength = 8;
    static constexpr int seconds = 120;

    explicit VerificationCodeScreen(QString email, QWidget* parent = nullptr);

    const QString& email() const { return m_emailAddress; }
    Countdown* countdown() const { return m_countdown; }
    CodeEntryField* codeField() const { return m_code; }
    QLabel* timeLabel() const { return m_time; }
    QLabel* expiredText() const { return m_expiredText; }
    QWidget* resendRow() const { return m_resendRow; }
    TapArea* sendAgainLink() const { return m_sendAgain; }
    CompactButton* backButton() const { return m_back; }
    CompactButton* nextButton() const { return m_next; }
    // The code check.
    void next();

private:
    void showTime();
    // A fresh e-mail screen in this screen's place.
    void startAgain();

    QString m_emailAddress;
    Countdown* m_countdown;
    QLabel* m_time;
    CodeEntryField* m_code;
    QLabel* m_expiredText;
    QWidget* m_resendRow;
    TapArea* m_sendAgain;
    CompactButton* m_back;
    CompactButton* m_next;
};
