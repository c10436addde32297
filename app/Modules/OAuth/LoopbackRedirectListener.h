#pragma once

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QOAuthOobReplyHandler>
#include <QTimer>

#include <functional>

class QTcpServer;
class QTcpSocket;

// The redirect address of one sign-in on 127.0.0.1. Only a GET of its path that carries a code
// or an error and the sign-in's state is taken: its values go to the flow, the browser gets the
// page the caller writes for them, and the listener stops. Every other request (the browser's
// favicon, the redirect of another sign-in, any local process) is answered 404 and changes
// nothing. What a client sends is read within bounds: a short head, a few connections at a time,
// each for a few seconds. A new connection always gets in: when the few are open, the one open
// longest goes, so connections that send nothing never keep the browser's redirect out. One timer
// ends the connections whose time is up, whatever the number of connections that come and go.
class LoopbackRedirectListener : public QOAuthOobReplyHandler {
    Q_OBJECT
public:
    // The text of the page shown for the redirect, given its decoded values.
    using PageText = std::function<QString(const QVariantMap& values)>;

    LoopbackRedirectListener(QString state, PageText pageText, QObject* parent = nullptr);
    ~LoopbackRedirectListener() override;

    bool listen(quint16 port);
    bool isListening() const;
    // Stops listening and drops the connections that are still open.
    void close();
    // The redirect address; the same after the listener stopped (the token request names it).
    QString callback() const override;

private:
    void onConnection();
    void takeConnections();
    void onReadable(QTcpSocket* socket);
    void take(QTcpSocket* socket, const QByteArray& query);
    void answer(QTcpSocket* socket, bool found, const QString& text);
    // Forgets a connection that is no longer read.
    void forget(QTcpSocket* socket);
    // Forgets a connection and closes it at once.
    void drop(QTcpSocket* socket);
    // Drops the connections whose time is up and sets the timer for the next one.
    void sweep();

    QString m_state;
    PageText m_pageText;
    QTcpServer* m_server;
    quint16 m_port = 0;
    // The open connections with what they sent so far and when their time is up, and the order
    // they came in (which is the order their time is up in).
    struct Connection {
        QByteArray head;
        QDeadlineTimer deadline;
    };
    QHash<QTcpSocket*, Connection> m_open;
    QList<QTcpSocket*> m_arrivals;
    QTimer m_sweep;
    bool m_takeQueued = false;
};
