#pragma once

#include "Components/ThemedPage.h"
#include "Utils/CustomSharedPreference.h"

#include <qcoro/qcorotask.h>

class AppLogo;
class CustomProgressIndicatorDesktop;
class QLabel;
class WelcomeWidgetDesktop;

// The first screen of every run and the one other screens return to: it decides between the
// sign-in screens (no stored identity), the loading sequence (online) and the main shell
// (offline), and replaces itself with the one chosen.
class SplashScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit SplashScreenDesktop(QWidget* parent = nullptr);

    // The start-up decision; started once the screen is in place, not awaited.
    QCoro::Task<> getRoutes();

    QLabel* loadingLabel() const { return m_loading; }

protected:
    void windowResized() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void place();
    void startDecision();

    CustomSharedPreference m_preference;
    WelcomeWidgetDesktop* m_welcome;
    QWidget* m_column;
    QWidget* m_textGap;
    QWidget* m_bottomGap;
    QLabel* m_loading;
    CustomProgressIndicatorDesktop* m_progress;
    AppLogo* m_logo;
    bool m_decisionStarted = false;
};
