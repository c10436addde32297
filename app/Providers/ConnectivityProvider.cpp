/*
 * Keeps one online flag for the screens, fed by a network-state monitor. Both the monitor's
 * stateChanged signal and explicit checks go through apply, which stores the flag and emits
 * notified. The monitor comes from a process-wide factory slot when one is set, else from
 * NetworkStateMonitor::createDefault.
 */
#include "ConnectivityProvider.h"

#include "Providers.h"

namespace {
ConnectivityProvider::MonitorFactory& monitorFactory() {
    static ConnectivityProvider::MonitorFactory factory;
    return factory;
}

std::unique_ptr<NetworkStateMonitor> createMonitor() {
    const auto& factory = monitorFactory();
    return factory ? factory() : NetworkStateMonitor::createDefault();
}
} // namespace

ConnectivityProvider::ConnectivityProvider(Providers* providers)
    : ConnectivityProvider(providers, createMonitor()) {}

ConnectivityProvider::ConnectivityProvider(Providers* providers, std::unique_ptr<NetworkStateMonitor> monitor)
    : QObject(providers), m_connectivity(std::move(monitor)) {
    m_subscription =
        connect(m_connectivity.get(), &NetworkStateMonitor::stateChanged, this, &ConnectivityProvider::apply);
}

ConnectivityProvider::~ConnectivityProvider() {
    // Cuts the link to the monitor before the members are destroyed, so a signal emitted while the
    // monitor is torn down does not reach apply.
    disconnect(m_subscription);
}

QCoro::Task<> ConnectivityProvider::checkConnectivity() {
    apply(m_connectivity->currentState());
    co_return;
}

void ConnectivityProvider::apply(NetworkStateMonitor::State state) {
    m_isOnline = isOnlineState(state);
    Q_EMIT notified(); // also when the state repeats
}

void ConnectivityProvider::setMonitorFactory(MonitorFactory factory) {
    monitorFactory() = std::move(factory);
}
