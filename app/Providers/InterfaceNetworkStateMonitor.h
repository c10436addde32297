#pragma once

#include "NetworkStateMonitor.h"

#include <QList>
#include <QNetworkInterface>
#include <QTimer>

#include <chrono>

// Stand-in where no network-information backend loads: the machine has a link while one of its
// interfaces is up, running and not a loopback. Polls the interfaces on a
// timer and notifies when that changes.
class InterfaceNetworkStateMonitor : public NetworkStateMonitor {
    Q_OBJECT
public:
    using InterfaceFlag = QNetworkInterface::InterfaceFlag;
    using InterfaceFlags = QNetworkInterface::InterfaceFlags;

    explicit InterfaceNetworkStateMonitor(std::chrono::milliseconds interval = std::chrono::seconds(5));
    ~InterfaceNetworkStateMonitor() override;

    State currentState() const override;
    // The state that a set of interfaces (by their flags) gives.
    static State stateOf(const QList<InterfaceFlags>& interfaces);

private:
    State machineState() const;
    void poll();

    QTimer m_timer;
    State m_last;
};
