/*
 * Adapts the loaded network-information backend to NetworkStateMonitor, translating its
 * reachability into State both on demand and in each change signal.
 */
#include "QtNetworkStateMonitor.h"

#include <QNetworkInformation>

namespace {
NetworkStateMonitor::State stateOfReachability(QNetworkInformation::Reachability reachability) {
    using Reachability = QNetworkInformation::Reachability;
    using State = NetworkStateMonitor::State;
    // Unknown breaks out to the shared return, which also covers any value outside the listed
    // cases.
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

QtNetworkStateMonitor::QtNetworkStateMonitor() {
    // The connection is made only if an instance exists at construction; without one no change is
    // ever emitted.
    if (QNetworkInformation* info = QNetworkInformation::instance())
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability reachability) {
                    Q_EMIT stateChanged(stateOfReachability(reachability));
                });
}

QtNetworkStateMonitor::~QtNetworkStateMonitor() = default;

NetworkStateMonitor::State QtNetworkStateMonitor::currentState() const {
    const QNetworkInformation* info = QNetworkInformation::instance();
    return info ? stateOfReachability(info->reachability()) : State::Unknown;
}
