#include "QtNetworkStateMonitor.h"

#include "Modules/NetworkStateBackend.h"

namespace {
NetworkStateMonitor::State stateOf(NetworkStateBackend::Reachability reachability) {
    using Reachability = NetworkStateBackend::Reachability;
    using State = NetworkStateMonitor::State;
    switch (reachability) {
    case Reachability::Disconnected:
        return State::Disconnected;
    case Reachability::Local:
        return State::Local;
    case Reachability::Site:
        return State::Site;
    case Reachability::Online:
        return State::Online;
    case Reachability::Unknown:
        break;
    }
    return State::Unknown;
}
} // namespace

QtNetworkStateMonitor::QtNetworkStateMonitor(std::unique_ptr<NetworkStateBackend> backend)
    : m_backend(std::move(backend)) {
    if (m_backend)
        m_backend->setReachabilityHandler([this](NetworkStateBackend::Reachability reachability) {
            Q_EMIT stateChanged(stateOf(reachability));
        });
}

QtNetworkStateMonitor::~QtNetworkStateMonitor() = default;

NetworkStateMonitor::State QtNetworkStateMonitor::currentState() const {
    return m_backend ? stateOf(m_backend->reachability()) : State::Unknown;
}
