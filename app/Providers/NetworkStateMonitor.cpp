/*
 * Chooses the monitor createDefault hands out, logging the fallback at debug level when no
 * reachability backend can be used.
 */
#include "NetworkStateMonitor.h"

#include "InterfaceNetworkStateMonitor.h"
#include "QtNetworkStateMonitor.h"
#include "Utils/Logging.h"

#include <QNetworkInformation>

std::unique_ptr<NetworkStateMonitor> NetworkStateMonitor::createDefault() {
    // The instance is checked as well, since QtNetworkStateMonitor reads it and reports Unknown
    // forever without one.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability) &&
        QNetworkInformation::instance())
        return std::make_unique<QtNetworkStateMonitor>();
    qCDebug(lcShell) << "No network-information backend; watching the network interfaces instead";
    return std::make_unique<InterfaceNetworkStateMonitor>();
}
