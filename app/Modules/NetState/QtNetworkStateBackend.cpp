/*
 * Reports network reachability through QNetworkInformation and, separately, the flags of each
 * network interface through QNetworkInterface, translating both into the interface's own enums.
 * loadReachability must succeed before reachability() answers anything but Unknown and before
 * changes reach the handler. It connects once, with m_context as receiver so the connection ends
 * with this backend. The handler may be set before or after loading, since each change reads
 * m_handler anew.
 */
#include "QtNetworkStateBackend.h"

#include <utility>

bool QtNetworkStateBackend::loadReachability() {
    // Loading a second time would connect again and call the handler twice per change.
    if (m_loaded)
        return true;
    // Asks Qt for a backend that supports reachability; false when the platform offers none.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return false;
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return false;
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, &m_context,
                     [this](QNetworkInformation::Reachability reachability) {
                         if (m_handler)
                             m_handler(reachabilityOf(reachability));
                     });
    m_loaded = true;
    return true;
}

NetworkStateBackend::Reachability QtNetworkStateBackend::reachability() const {
    // Before loading there may be no instance at all, so it is not asked.
    QNetworkInformation* info = m_loaded ? QNetworkInformation::instance() : nullptr;
    return info ? reachabilityOf(info->reachability()) : Reachability::Unknown;
}

void QtNetworkStateBackend::setReachabilityHandler(std::function<void(Reachability)> handler) {
    m_handler = std::move(handler);
}

QList<NetworkStateBackend::InterfaceFlags> QtNetworkStateBackend::interfaceFlags() const {
    QList<InterfaceFlags> flags;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces)
        flags.append(flagsOf(interface.flags()));
    return flags;
}

NetworkStateBackend::Reachability
QtNetworkStateBackend::reachabilityOf(QNetworkInformation::Reachability reachability) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Disconnected:
        return Reachability::Disconnected;
    case QNetworkInformation::Reachability::Local:
        return Reachability::Local;
    case QNetworkInformation::Reachability::Site:
        return Reachability::Site;
    case QNetworkInformation::Reachability::Online:
        return Reachability::Online;
    // Qt's own Unknown and any value not listed here map to Unknown.
    default:
        return Reachability::Unknown;
    }
}

NetworkStateBackend::InterfaceFlags QtNetworkStateBackend::flagsOf(QNetworkInterface::InterfaceFlags flags) {
    // Qt's flags are paired with ours one by one rather than cast, so our bit values need not
    // match Qt's.
    static constexpr std::pair<QNetworkInterface::InterfaceFlag, InterfaceFlag> kFlags[] = {
        {QNetworkInterface::IsUp, InterfaceFlag::IsUp},
        {QNetworkInterface::IsRunning, InterfaceFlag::IsRunning},
        {QNetworkInterface::CanBroadcast, InterfaceFlag::CanBroadcast},
        {QNetworkInterface::IsLoopBack, InterfaceFlag::IsLoopBack},
        {QNetworkInterface::IsPointToPoint, InterfaceFlag::IsPointToPoint},
        {QNetworkInterface::CanMulticast, InterfaceFlag::CanMulticast},
    };
    InterfaceFlags ours;
    // For example, an interface that is up and loopback sets IsUp and IsLoopBack and leaves the
    // other four clear.
    for (const auto& [theirs, mine] : kFlags)
        ours.setFlag(mine, flags.testFlag(theirs));
    return ours;
}

// The netstate entry point: a new backend, deleted by the caller.
extern "C" __attribute__((visibility("default"))) NetworkStateBackend* tdl_create_network_state_backend() {
    return new QtNetworkStateBackend;
}

TDL_MODULE_INTERFACE_VERSION(kNetStateInterfaceVersion)
