#pragma once

#include "CompactAccountPage.h"

class CompactButton;
class TapArea;

// The compact reset's second screen: the code is on its way to the address.
class CheckEmailScreen : public CompactAccountPage {
    Q_OBJECT
public:
    explicit CheckEmailScreen(QString email, QWidget* parent = nullptr);

    const QString& email() const { return m_emailAddress; }
    CompactButton* okayButton() const { return m_okay; }
    TapArea* tryAgainLink() const { return m_tryAgain; }

private:
    QString m_emailAddress;
    CompactButton* m_okay;
    TapArea* m_tryAgain;
};
