#pragma once

#include <QNetworkInformation>
#include <QObject>

#include <memory>

// The platform's network-state monitor: reports one state at a time and a notification on
// every change. States are QNetworkInformation's reachability values; Disconnected is "no
// network", every other value a kind of link.
class NetworkStateMonitor : public QObject {
    Q_OBJECT
public:
    using State = QNetworkInformation::Reachability;

    using QObject::QObject;
    ~NetworkStateMonitor() override = default;

    virtual State currentState() const = 0;

    // QNetworkInformation's backend where one loads; otherwise a monitor that polls the
    // machine's network interfaces.
    static std::unique_ptr<NetworkStateMonitor> createDefault();

Q_SIGNALS:
    void stateChanged(NetworkStateMonitor::State state);
};
