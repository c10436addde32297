#pragma once

#include "Components/ThemedPage.h"
#include "Utils/CustomSharedPreference.h"

#include <qcoro/qcorotask.h>

// Fills the state holders with the signed-in user's first data, stores the profile record,
// starts the session heartbeat and opens the main shell. Shows the desktop progress indicator.
class LoadingScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit LoadingScreenDesktop(QWidget* parent = nullptr);

    // The loading sequence; started once the screen is in place, not awaited.
    QCoro::Task<> initializeServices();

private:
    CustomSharedPreference m_preference;
};
