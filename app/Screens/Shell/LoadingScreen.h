#pragma once

#include "Components/ThemedPage.h"
#include "Utils/CustomSharedPreference.h"

#include <qcoro/qcorotask.h>

// The compact loading screen: the spinner while the compact loading sequence runs.
class LoadingScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit LoadingScreen(QWidget* parent = nullptr);
    QCoro::Task<> initializeServices();

private:
    CustomSharedPreference m_preference;
};
