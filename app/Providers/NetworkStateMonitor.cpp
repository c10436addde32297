#include "NetworkStateMonitor.h"

#include "InterfaceNetworkStateMonitor.h"
#include "Modules/NetworkStateBackend.h"
#include "QtNetworkStateMonitor.h"
#include "Utils/Logging.h"
#include "Utils/ModuleLibrary.h"

std::unique_ptr<NetworkStateMonitor> NetworkStateMonitor::createDefault() {
    const auto create = ModuleLibrary::entryAs<CreateNetworkStateBackend>(
        kNetStateModule, kCreateNetworkStateBackend, kNetStateInterfaceVersion);
    std::unique_ptr<NetworkStateBackend> backend(create ? create() : nullptr);
    if (!backend) {
        qCWarning(lcShell) << "No network-state module; the network state stays unknown (counted as online)";
        return std::make_unique<QtNetworkStateMonitor>(nullptr);
    }
    if (backend->loadReachability())
        return std::make_unique<QtNetworkStateMonitor>(std::move(backend));
    qCDebug(lcShell) << "No network-information backend; watching the network interfaces instead";
    return std::make_unique<InterfaceNetworkStateMonitor>(std::move(backend));
}
