#include "QtNetworkStateMonitor.h"

QtNetworkStateMonitor::QtNetworkStateMonitor() {
    if (auto* info = QNetworkInformation::instance())
        connect(info, &QNetworkInformation::reachabilityChanged, this, &NetworkStateMonitor::stateChanged);
}

bool QtNetworkStateMonitor::loadBackend() {
    return QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability) &&
           QNetworkInformation::instance() != nullptr;
}

NetworkStateMonitor::State QtNetworkStateMonitor::currentState() const {
    auto* info = QNetworkInformation::instance();
    return info ? info->reachability() : State::Unknown;
}
