#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

// The Analytics row of the compact profile: the analytics sign-in (AnalyticsSignIn), then the
// compact statistics; its errors write their debug line only.
class CompactAnalyticsSignInEntry {
public:
    static QCoro::Task<> authenticateWithGoogle(QWidget* context);
};
