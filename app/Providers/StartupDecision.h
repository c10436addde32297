#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>

class Providers;

// The start-up decision that the splash screens of both layouts make: the sign-in screens without a
// stored identity, the loading sequence online, the main shell (with no data loaded) offline.
class StartupDecision {
public:
    enum class Next { SignIn, Loading, MainShell };

    // Reads the stored identity (absent or unreadable counts as empty), then waits for the
    // connectivity check. Nothing when owner (the screen that asked) is gone meanwhile.
    static QCoro::Task<std::optional<Next>> getRoutes(Providers& providers, QObject* owner);
};
