#pragma once

#include "Modules/NetworkStateBackend.h"
#include "NetworkStateMonitor.h"

#include <QList>
#include <QTimer>

#include <chrono>
#include <memory>

// Stand-in where no network-information backend loads: the machine has a link while one of its
// interfaces is up, running and not a loopback. Polls the interfaces (through the backend) on a
// timer and notifies when that changes.
class InterfaceNetworkStateMonitor : public NetworkStateMonitor {
    Q_OBJECT
public:
    using InterfaceFlag = NetworkStateBackend::InterfaceFlag;
    using InterfaceFlags = NetworkStateBackend::InterfaceFlags;

    explicit InterfaceNetworkStateMonitor(std::unique_ptr<NetworkStateBackend> backend,
                                          std::chrono::milliseconds interval = std::chrono::seconds(5));
    ~InterfaceNetworkStateMonitor() override;

    State currentState() const override;
    // The state that a set of interfaces (by their flags) gives.
    static State stateOf(const QList<InterfaceFlags>& interfaces);

private:
    State machineState() const;
    void poll();

    std::unique_ptr<NetworkStateBackend> m_backend;
    QTimer m_timer;
    State m_last;
};
