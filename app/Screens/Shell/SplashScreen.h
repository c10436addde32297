#pragma once

#include "Components/ThemedPage.h"
#include "Utils/CustomSharedPreference.h"

#include <qcoro/qcorotask.h>

class QLabel;

// The compact layout's start-up decision: the welcome screen without a stored identity, the
// loading screen online, the compact main shell offline.
class SplashScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    QCoro::Task<> getRoutes();

protected:
    void windowResized() override;

private:
    CustomSharedPreference m_preference;
    QLabel* m_book;
    QLabel* m_title;
    QLabel* m_picture;
    QWidget* m_gapAbove;
    QWidget* m_gapBelow;
};
