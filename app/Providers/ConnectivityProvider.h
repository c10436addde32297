#pragma once

#include "NetworkStateMonitor.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>

class Providers;

// Whether the machine is online, for every screen. Online unless the network-state monitor
// reports no network: any link counts, no server is asked.
class ConnectivityProvider : public QObject {
    Q_OBJECT
public:
    using MonitorFactory = std::function<std::unique_ptr<NetworkStateMonitor>()>;

    // Creates the monitor (through the factory, see setMonitorFactory) and listens to it.
    explicit ConnectivityProvider(Providers* providers);
    ConnectivityProvider(Providers* providers, std::unique_ptr<NetworkStateMonitor> monitor);
    ~ConnectivityProvider() override;

    // True from creation until the first check or notification says otherwise.
    bool isOnline() const { return m_isOnline; }
    // Asks the monitor once, sets isOnline and notifies.
    QCoro::Task<> checkConnectivity();

    // The online rule.
    static bool isOnlineState(NetworkStateMonitor::State state) {
        return state != NetworkStateMonitor::State::Disconnected;
    }

    // Replaces how holders made by the frame create their monitor (tests); an empty factory
    // restores NetworkStateMonitor::createDefault.
    static void setMonitorFactory(MonitorFactory factory);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    void apply(NetworkStateMonitor::State state);

    std::unique_ptr<NetworkStateMonitor> m_connectivity;
    QMetaObject::Connection m_subscription;
    bool m_isOnline = true;
};
