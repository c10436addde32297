#pragma once

#include "NetworkStateMonitor.h"

#include <memory>

class NetworkStateBackend;

// The network state as a network-information backend reports it (NetworkManager, Windows'
// network list manager ...); the backend's loadReachability() must have succeeded first. Without
// a backend the state is Unknown and never changes.
class QtNetworkStateMonitor : public NetworkStateMonitor {
    Q_OBJECT
public:
    explicit QtNetworkStateMonitor(std::unique_ptr<NetworkStateBackend> backend);
    ~QtNetworkStateMonitor() override;

    State currentState() const override;

private:
    std::unique_ptr<NetworkStateBackend> m_backend;
};
