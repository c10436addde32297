/*
 * Reports whether the machine has a network link by reading every interface's flags through
 * stateOf. A timer poll compares each reading with m_last and emits stateChanged only on a change.
 * The constructor records the starting state before the timer starts, so the first emission always
 * marks a real change.
 */
#include "InterfaceNetworkStateMonitor.h"

InterfaceNetworkStateMonitor::InterfaceNetworkStateMonitor(std::chrono::milliseconds interval)
    : m_last(machineState()) {
    m_timer.setInterval(interval);
    connect(&m_timer, &QTimer::timeout, this, &InterfaceNetworkStateMonitor::poll);
    m_timer.start();
}

InterfaceNetworkStateMonitor::~InterfaceNetworkStateMonitor() = default;

NetworkStateMonitor::State InterfaceNetworkStateMonitor::currentState() const {
    return machineState();
}

NetworkStateMonitor::State InterfaceNetworkStateMonitor::stateOf(const QList<InterfaceFlags>& interfaces) {
    for (const auto flags : interfaces) {
        // For example, a loopback that is up and running is skipped, and so is an Ethernet
        // interface that is up but not running; one interface that is up, running and not a
        // loopback is enough.
        if (flags.testFlag(InterfaceFlag::IsUp) && flags.testFlag(InterfaceFlag::IsRunning) &&
            !flags.testFlag(InterfaceFlag::IsLoopBack))
            return State::Online; // a link; whether a server answers is not tested
    }
    return State::Disconnected;
}

NetworkStateMonitor::State InterfaceNetworkStateMonitor::machineState() const {
    QList<InterfaceFlags> flags;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces)
        flags.append(interface.flags());
    return stateOf(flags);
}

void InterfaceNetworkStateMonitor::poll() {
    const State state = machineState();
    if (state == m_last)
        return;
    m_last = state;
    Q_EMIT stateChanged(state);
}
