#pragma once

#include "CompactAccountPage.h"

class CompactButton;
class QLabel;

// The compact reset's second screen: the code is on its way to the address.
class CheckEmailScreen : public CompactAccountPage {
    Q_OBJECT
public:
    explicit CheckEmailScreen(QString email, QWidget* parent = nullptr);

    const QString& email() const { return m_emailAddress; }
    CompactButton* okayButton() const { return m_okay; }
    // The spam sentence, whose last words "try again " are the link back to the address.
    QLabel* tryAgainLink() const { return m_tryAgain; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void writeSpamSentence();

    QString m_emailAddress;
    CompactButton* m_okay = nullptr;
    QLabel* m_tryAgain = nullptr;
};
