#include "LoopbackRedirectListener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <chrono>

namespace {
// A browser's redirect is a request line and a few headers.
constexpr qsizetype kMaxHeadBytes = 8 * 1024;
constexpr int kMaxConnections = 8;
constexpr int kConnectionMs = 10000;

qsizetype headEnd(const QByteArray& head) {
    const qsizetype crlf = head.indexOf("\r\n\r\n");
    return crlf >= 0 ? crlf : head.indexOf("\n\n");
}

QByteArray page(const QString& text) {
    return QByteArrayLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
           text.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</title></head><body><p>") +
           text.toHtmlEscaped().toUtf8() + QByteArrayLiteral("</p></body></html>");
}
} // namespace

LoopbackRedirectListener::LoopbackRedirectListener(QString state, PageText pageText, QObject* parent)
    : QOAuthOobReplyHandler(parent), m_state(std::move(state)), m_pageText(std::move(pageText)),
      m_server(new QTcpServer(this)) {
    m_server->setMaxPendingConnections(kMaxConnections);
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackRedirectListener::onConnection);
    m_sweep.setSingleShot(true);
    connect(&m_sweep, &QTimer::timeout, this, &LoopbackRedirectListener::sweep);
}

LoopbackRedirectListener::~LoopbackRedirectListener() {
    close();
}

bool LoopbackRedirectListener::listen(quint16 port) {
    // This machine only, never an address other hosts can reach.
    if (!m_server->listen(QHostAddress(QHostAddress::LocalHost), port))
        return false;
    m_port = m_server->serverPort();
    return true;
}

bool LoopbackRedirectListener::isListening() const {
    return m_server->isListening();
}

void LoopbackRedirectListener::close() {
    m_server->close();
    m_sweep.stop();
    while (!m_arrivals.isEmpty())
        drop(m_arrivals.constFirst());
}

QString LoopbackRedirectListener::callback() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port);
}

void LoopbackRedirectListener::onConnection() {
    // Taken on the next turn of the event loop: the server accepts no more than it may keep pending
    // meanwhile, so a flood of connections gets a bounded share of each turn.
    if (m_takeQueued)
        return;
    m_takeQueued = true;
    QMetaObject::invokeMethod(this, &LoopbackRedirectListener::takeConnections, Qt::QueuedConnection);
}

void LoopbackRedirectListener::takeConnections() {
    m_takeQueued = false;
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // The newest connection may be the browser's: the one open longest makes way for it.
        if (m_arrivals.size() >= kMaxConnections)
            drop(m_arrivals.constFirst());
        // A client that keeps a connection open without finishing its request loses it.
        m_open.insert(socket, Connection{QByteArray(), QDeadlineTimer(kConnectionMs)});
        m_arrivals.append(socket);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
    }
    if (!m_sweep.isActive())
        sweep();
}

void LoopbackRedirectListener::sweep() {
    while (!m_arrivals.isEmpty() && m_open.value(m_arrivals.constFirst()).deadline.hasExpired())
        drop(m_arrivals.constFirst());
    if (!m_arrivals.isEmpty())
        m_sweep.start(std::chrono::ceil<std::chrono::milliseconds>(
            m_open.value(m_arrivals.constFirst()).deadline.remainingTimeAsDuration()));
}

void LoopbackRedirectListener::onReadable(QTcpSocket* socket) {
    const auto entry = m_open.find(socket);
    if (entry == m_open.end())
        return;
    QByteArray& head = entry->head;
    head += socket->read(kMaxHeadBytes + 1 - head.size());
    const qsizetype end = headEnd(head);
    if (end < 0) {
        if (head.size() > kMaxHeadBytes)
            answer(socket, false, {});
        return;
    }
    // "GET /?code=…&state=… HTTP/1.1": the address is the listener's path exactly.
    const QList<QByteArray> requestLine = head.left(head.indexOf('\n')).trimmed().split(' ');
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    const QByteArray path = question < 0 ? target : target.left(question);
    const QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
    const QUrlQuery values(QString::fromLatin1(query));
    const auto value = [&values](const char* key) {
        return values.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    };
    const bool redirect = requestLine.value(0) == "GET" && path == "/" && !m_state.isEmpty() &&
                          value("state") == m_state &&
                          (!value("code").isEmpty() || !value("error").isEmpty());
    if (!redirect) {
        answer(socket, false, {});
        return;
    }
    take(socket, query);
}

void LoopbackRedirectListener::take(QTcpSocket* socket, const QByteArray& query) {
    // The first redirect of this sign-in is the last request the listener takes.
    forget(socket);
    close();
    const QUrlQuery values(QString::fromLatin1(query));
    QVariantMap decoded;
    QVariantMap forFlow;
    for (const auto& [key, value] : values.queryItems(QUrl::FullyDecoded))
        decoded.insert(key, value);
    // The flow decodes the code and the state itself, as it does with Qt's own listener's values.
    for (const auto& [key, value] : values.queryItems())
        forFlow.insert(key, value);
    answer(socket, true, m_pageText ? m_pageText(decoded) : QString());
    Q_EMIT callbackReceived(forFlow);
}

void LoopbackRedirectListener::forget(QTcpSocket* socket) {
    m_open.remove(socket);
    m_arrivals.removeOne(socket);
}

void LoopbackRedirectListener::drop(QTcpSocket* socket) {
    forget(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void LoopbackRedirectListener::answer(QTcpSocket* socket, bool found, const QString& text) {
    forget(socket);
    const QByteArray body = found ? page(text) : QByteArrayLiteral("Not found\n");
    QByteArray out = found
                         ? QByteArrayLiteral("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\n")
                         : QByteArrayLiteral("HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\n");
    out += "Content-Length: " + QByteArray::number(body.size()) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
    socket->disconnect(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write(out);
    socket->disconnectFromHost();
}
