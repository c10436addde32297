#pragma once

#include <QObject>

#include <memory>

// The platform's network-state monitor: reports one state at a time and a notification on
// every change. Disconnected is "no network", every other value a kind of link.
class NetworkStateMonitor : public QObject {
    Q_OBJECT
public:
    // How far the network reaches: none, the local link, the site, the internet.
    enum class State { Unknown, Disconnected, Local, Site, Online };
    Q_ENUM(State)

    using QObject::QObject;
    ~NetworkStateMonitor() override = default;

    virtual State currentState() const = 0;

    // A network-information backend's reachability where one loads; otherwise a monitor that
    // polls the machine's network interfaces.
    static std::unique_ptr<NetworkStateMonitor> createDefault();

Q_SIGNALS:
    void stateChanged(NetworkStateMonitor::State state);
};
