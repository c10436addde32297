#pragma once

#include "NetworkStateMonitor.h"

// The network state as the network-information backend loaded by the caller reports it
// (NetworkManager, Windows' network list manager ...). Without one the state is Unknown and never
// changes.
class QtNetworkStateMonitor : public NetworkStateMonitor {
    Q_OBJECT
public:
    QtNetworkStateMonitor();
    ~QtNetworkStateMonitor() override;

    State currentState() const override;
};
