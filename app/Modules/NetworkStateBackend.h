#pragma once

#include "ModuleInterface.h"

#include <QFlags>
#include <QList>

#include <functional>

// The platform's network information as the netstate module offers it: the reachability that a
// network-information backend reports (NetworkManager, Windows' network list manager ...) and,
// where none loads, the flags of the machine's network interfaces.
class NetworkStateBackend {
public:
    enum class Reachability { Unknown, Disconnected, Local, Site, Online };
    enum class InterfaceFlag {
        IsUp = 0x1,
        IsRunning = 0x2,
        CanBroadcast = 0x4,
        IsLoopBack = 0x8,
        IsPointToPoint = 0x10,
        CanMulticast = 0x20,
    };
    Q_DECLARE_FLAGS(InterfaceFlags, InterfaceFlag)

    virtual ~NetworkStateBackend() = default;

    // Loads a network-information backend that reports reachability; false where none loads.
    virtual bool loadReachability() = 0;
    // Unknown until loadReachability() has succeeded.
    virtual Reachability reachability() const = 0;
    // Called on the thread that made the backend at every change of reachability.
    virtual void setReachabilityHandler(std::function<void(Reachability)> handler) = 0;
    // The flags of each of the machine's network interfaces.
    virtual QList<InterfaceFlags> interfaceFlags() const = 0;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(NetworkStateBackend::InterfaceFlags)

// The netstate module's entry: a new backend, owned by the caller.
using CreateNetworkStateBackend = NetworkStateBackend* (*)();
inline constexpr const char* kNetStateModule = "netstate";
inline constexpr int kNetStateInterfaceVersion = 1;
inline constexpr const char* kCreateNetworkStateBackend = "tdl_create_network_state_backend";
