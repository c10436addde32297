#pragma once

#include "AnalyticsComponent.h"

// The compact statistics screen that the compact profile's analytics sign-in pushes. An expired
// token closes it with "Session Time Out!".
class AnalyticsScreen : public AnalyticsComponent {
    Q_OBJECT
public:
    explicit AnalyticsScreen(QWidget* parent = nullptr);

protected:
    void attached() override;

private:
    void sessionExpired();
};
