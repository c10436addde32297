#pragma once

#include "Providers/NetworkStateMonitor.h"

#include <QByteArray>
#include <QHash>
#include <QHttpServer>
#include <QList>
#include <QUrl>

// A local stand-in of the backend's session, version and image addresses on 127.0.0.1: each path
// answers what the test set (status and body) and every request is recorded.
class ShellDouble {
public:
    struct Request {
        QString path;
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };

    ShellDouble();
    // The API root to give ShellRequest ("http://127.0.0.1:<port>/api/").
    QUrl apiRoot() const;
    QUrl url(const QString& path) const;
    void setReply(const QString& path, Reply reply);
    QList<Request> requests(const QString& path = {}) const;
    void clear() { m_requests.clear(); }

private:
    QHttpServerResponse answer(const QString& path, const QHttpServerRequest& request);

    QHttpServer m_server;
    quint16 m_port = 0;
    QHash<QString, Reply> m_replies;
    QList<Request> m_requests;
};

// A network-state monitor whose state the test sets.
class FakeNetworkMonitor : public NetworkStateMonitor {
    Q_OBJECT
public:
    static FakeNetworkMonitor* current;
    FakeNetworkMonitor() { current = this; }
    ~FakeNetworkMonitor() override {
        if (current == this)
            current = nullptr;
    }
    State currentState() const override { return m_state; }
    void setOnline(bool online) {
        m_state = online ? State::Online : State::Disconnected;
        Q_EMIT stateChanged(m_state);
    }
    // Changes the state without a notification (seen only by the next check).
    void presetOnline(bool online) { m_state = online ? State::Online : State::Disconnected; }

private:
    State m_state = State::Online;
};
