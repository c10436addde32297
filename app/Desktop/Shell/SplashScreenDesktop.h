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
    // The texts are held until the screen's first frame has been drawn (no font is loaded for
    // it); they are shown then, or at once by this call.
    bool textsShown() const { return m_textsShown; }
    void showTexts();

protected:
    void windowResized() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    void place();
    void sizeLoadingText();
    void afterFirstFrame();
    void startDecision();

    CustomSharedPreference m_preference;
    WelcomeWidgetDesktop* m_welcome;
    QWidget* m_column;
    QWidget* m_loadingSlot;
    QWidget* m_textGap;
    QWidget* m_bottomGap;
    QLabel* m_loading;
    CustomProgressIndicatorDesktop* m_progress;
    AppLogo* m_logo;
    bool m_textsShown = false;
    bool m_textsPosted = false;
    bool m_decisionStarted = false;
};
