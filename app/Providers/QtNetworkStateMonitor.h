#pragma once

#include "NetworkStateMonitor.h"

// The network state as QNetworkInformation's backend reports it (NetworkManager, Windows'
// network list manager ...). loadBackend() must have succeeded first.
class QtNetworkStateMonitor : public NetworkStateMonitor {
    Q_OBJECT
public:
    QtNetworkStateMonitor();
    // Loads a backend that reports reachability; false where none loads.
    static bool loadBackend();
    State currentState() const override;
};
