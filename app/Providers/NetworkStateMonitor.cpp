#include "NetworkStateMonitor.h"

#include "InterfaceNetworkStateMonitor.h"
#include "QtNetworkStateMonitor.h"
#include "Utils/Logging.h"

std::unique_ptr<NetworkStateMonitor> NetworkStateMonitor::createDefault() {
    if (QtNetworkStateMonitor::loadBackend())
        return std::make_unique<QtNetworkStateMonitor>();
    qCDebug(lcShell) << "No network-information backend; watching the network interfaces instead";
    return std::make_unique<InterfaceNetworkStateMonitor>();
}
