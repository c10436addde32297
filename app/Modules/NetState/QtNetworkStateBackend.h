#pragma once

#include "Modules/NetworkStateBackend.h"

#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QObject>

// The network state over QNetworkInformation and QNetworkInterface.
class QtNetworkStateBackend : public NetworkStateBackend {
public:
    bool loadReachability() override;
    Reachability reachability() const override;
    void setReachabilityHandler(std::function<void(Reachability)> handler) override;
    QList<InterfaceFlags> interfaceFlags() const override;

private:
    static Reachability reachabilityOf(QNetworkInformation::Reachability reachability);
    static InterfaceFlags flagsOf(QNetworkInterface::InterfaceFlags flags);

    // Context of the connection to QNetworkInformation: it ends with this backend.
    QObject m_context;
    std::function<void(Reachability)> m_handler;
    bool m_loaded = false;
};
