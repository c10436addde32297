#include "InterfaceNetworkStateMonitor.h"

namespace {
NetworkStateMonitor::State machineState() {
    QList<QNetworkInterface::InterfaceFlags> flags;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces)
        flags.append(interface.flags());
    return InterfaceNetworkStateMonitor::stateOf(flags);
}
} // namespace

InterfaceNetworkStateMonitor::InterfaceNetworkStateMonitor(std::chrono::milliseconds interval)
    : m_last(machineState()) {
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &InterfaceNetworkStateMonitor::poll);
    m_timer.start();
}

NetworkStateMonitor::State InterfaceNetworkStateMonitor::currentState() const {
    return machineState();
}

NetworkStateMonitor::State
InterfaceNetworkStateMonitor::stateOf(const QList<QNetworkInterface::InterfaceFlags>& interfaces) {
    for (const auto flags : interfaces) {
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
            !flags.testFlag(QNetworkInterface::IsLoopBack))
            return State::Online; // a link; whether a server answers is not tested
    }
    return State::Disconnected;
}

void InterfaceNetworkStateMonitor::poll() {
    const State state = machineState();
    if (state == m_last)
        return;
    m_last = state;
    Q_EMIT stateChanged(state);
}
