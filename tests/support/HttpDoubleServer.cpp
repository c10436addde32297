/*
 * A small HTTP/1.1 server on the loopback address for tests. The bytes of each connection are
 * gathered until the headers and the announced body have arrived. They are then parsed into a
 * RecordedRequest that is stored, signalled and passed to the handler. The handler's DoubleAnswer
 * is written back at once or, while answers are held, queued until holdAnswers(false). An answer
 * either carries a status, headers and body, sent with Connection: close, or a mode that stalls,
 * drops, resets, truncates or drips the reply, optionally after a delay.
 */
#include "HttpDoubleServer.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <sys/socket.h>

#include <memory>

namespace {
// A status that is not listed still goes out with its number and a generic phrase.
QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

// Only %XX escapes are decoded; a '+' stays a '+'.
QString decode(const QByteArray& encoded) {
    return QUrl::fromPercentEncoding(encoded);
}
} // namespace

// onReadable stores header names in lower case, so the lookup lowers the name first. With repeated
// headers, the first value wins.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    const QByteArray lower = name.toLower();
    for (const auto& [key, value] : headers)
        if (key == lower)
            return value;
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    const QByteArray lower = name.toLower();
    for (const auto& entry : headers)
        if (entry.first == lower)
            return true;
    return false;
}

// The check is needed because splitting an empty query would yield one empty key. A pair without
// '=' is a key in full, so "a=1&b" gives ["a", "b"].
QList<QByteArray> RecordedRequest::queryKeys() const {
    QList<QByteArray> keys;
    if (query.isEmpty())
        return keys;
    for (const QByteArray& pair : query.split('&'))
        keys.append(
            QUrl::fromPercentEncoding(pair.left(pair.indexOf('=') < 0 ? pair.size() : pair.indexOf('=')))
                .toUtf8());
    return keys;
}

// The first pair with the key wins. A key without '=' gives an empty string, just like a missing
// key.
QString RecordedRequest::queryValue(const QString& key) const {
    for (const QByteArray& pair : query.split('&')) {
        const int eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        if (decode(name) == key)
            return eq < 0 ? QString() : decode(pair.mid(eq + 1));
    }
    return {};
}

bool RecordedRequest::hasQueryKey(const QString& key) const {
    for (const QByteArray& name : queryKeys())
        if (QString::fromUtf8(name) == key)
            return true;
    return false;
}

// The loop starts at 1 because the path begins with '/', which leaves parts[0] empty.
// "/api/items/3" gives ["api", "items", "3"], and a trailing slash adds an empty last segment.
QStringList RecordedRequest::pathSegments() const {
    QStringList segments;
    const QList<QByteArray> parts = path.split('/');
    for (int i = 1; i < parts.size(); ++i)
        segments.append(decode(parts[i]));
    return segments;
}

DoubleAnswer DoubleAnswer::json(int status, const QByteArray& body) {
    return text(status, "application/json; charset=utf-8", body);
}

// The answer holds only Content-Type. Content-Length and Connection are added when it is written.
DoubleAnswer DoubleAnswer::text(int status, const QByteArray& contentType, const QByteArray& body) {
    DoubleAnswer answer;
    answer.status = status;
    answer.body = body;
    answer.headers.append({"Content-Type", contentType});
    return answer;
}

DoubleAnswer DoubleAnswer::redirect(int status, const QByteArray& location) {
    DoubleAnswer answer;
    answer.status = status;
    answer.headers.append({"Location", location});
    return answer;
}

// Truncate sends a cut-off JSON body, and answer announces 4096 bytes more than it sends, so the
// client sees the connection close early.
DoubleAnswer DoubleAnswer::of(Mode mode) {
    DoubleAnswer answer;
    answer.mode = mode;
    if (mode == Mode::Truncate) {
        answer.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
        answer.body = "[{\"o:id\": 1, \"dcterms:title\": [";
    }
    return answer;
}

// The body is later sent one byte per interval, after the headers.
DoubleAnswer DoubleAnswer::drip(const QByteArray& body, int intervalMs) {
    DoubleAnswer answer = json(200, body);
    answer.mode = Mode::Drip;
    answer.intervalMs = intervalMs;
    return answer;
}

// These setters return *this so that calls can be chained onto a factory result.
DoubleAnswer& DoubleAnswer::after(int ms) {
    delayMs = ms;
    return *this;
}

DoubleAnswer& DoubleAnswer::announcing(qint64 length) {
    announced = length;
    return *this;
}

DoubleAnswer& DoubleAnswer::withHeader(const QByteArray& name, const QByteArray& value) {
    headers.append({name, value});
    return *this;
}

HttpDoubleServer::HttpDoubleServer(QString name, Handler handler, QObject* parent)
    : QObject(parent), m_name(std::move(name)), m_handler(std::move(handler)),
      m_server(new QTcpServer(this)) {
    connect(m_server, &QTcpServer::newConnection, this, &HttpDoubleServer::onConnection);
}

HttpDoubleServer::~HttpDoubleServer() = default;

// Listens on the loopback address only; port 0 picks a free port.
bool HttpDoubleServer::listen(quint16 port) {
    return m_server->listen(QHostAddress::LocalHost, port);
}

quint16 HttpDoubleServer::port() const {
    return m_server->serverPort();
}

QUrl HttpDoubleServer::origin() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

void HttpDoubleServer::onConnection() {
    // Drains every pending connection. Parenting a socket to the server ties its lifetime to the
    // server, and deleteLater frees it once the client disconnects.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void HttpDoubleServer::onReadable(QTcpSocket* socket) {
    // The bytes collected so far are kept in a property across readyRead calls, because a request
    // can arrive in pieces.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    // Once a connection has been answered, further bytes are only buffered, so a second request on
    // the same connection is never answered.
    if (headerEnd < 0 || socket->property("answered").toBool())
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    RecordedRequest request;
    request.listener = m_name;
    // "GET /api/items?x=1 HTTP/1.1" splits into the method "GET" and the target "/api/items?x=1".
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qsizetype contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const int colon = line.indexOf(':');
        // Lines with no header name before a colon are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name == "content-length")
            contentLength = value.toLongLong();
    }
    // Without a Content-Length, the body counts as empty and the request is handled at once.
    if (buffer.size() - (headerEnd + 4) < contentLength)
        return; // the body is still on its way
    // The body starts 4 bytes past headerEnd, after the blank line.
    request.body = buffer.mid(headerEnd + 4, contentLength);
    const int question = request.target.indexOf('?');
    request.path = question < 0 ? request.target : request.target.left(question);
    request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
    // The request is recorded and signalled before the handler runs, so tests see it even when the
    // answer stalls or is held.
    socket->setProperty("answered", true);
    m_requests.append(request);
    Q_EMIT requestReceived(request);
    // While holding, the handler still runs now; only the writing of its answer waits.
    if (m_holding)
        m_held.append({QPointer<QTcpSocket>(socket), m_handler(request)});
    else
        answer(socket, m_handler(request));
}

void HttpDoubleServer::holdAnswers(bool hold) {
    m_holding = hold;
    if (hold)
        return;
    // The queue is emptied before anything is sent. A QPointer that has become null marks a socket
    // that was deleted in the meantime.
    const auto held = std::exchange(m_held, {});
    for (const auto& [socket, answer] : held)
        if (socket) // the client may have given up
            this->answer(socket, answer);
}

void HttpDoubleServer::answer(QTcpSocket* socket, const DoubleAnswer& answer) {
    // A copy with the delay cleared is re-sent later. The timer's context is the socket, so the
    // call is dropped if the socket is gone.
    if (answer.delayMs > 0) {
        DoubleAnswer later = answer;
        later.delayMs = 0;
        QTimer::singleShot(answer.delayMs, socket, [this, socket, later] { this->answer(socket, later); });
        return;
    }
    switch (answer.mode) {
    case DoubleAnswer::Mode::Stall:
        return; // keep the connection open and say nothing
    case DoubleAnswer::Mode::Drop:
        socket->disconnectFromHost();
        return;
    case DoubleAnswer::Mode::Reset: {
        // Linger of zero turns the close into a TCP reset.
        struct linger option {
            1, 0
        };
        ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &option,
                     sizeof option);
        // The abort follows the zero linger, so the peer receives a reset.
        socket->abort();
        return;
    }
    default:
        break;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reason(answer.status) + "\r\n";
    for (const auto& [name, value] : answer.headers)
        out += name + ": " + value + "\r\n";
    // An explicit announced length wins. Otherwise Truncate announces its body size plus 4096, and
    // every other answer announces the true size.
    const qint64 announced = answer.announced >= 0                         ? answer.announced
                             : answer.mode == DoubleAnswer::Mode::Truncate ? answer.body.size() + 4096
                                                                           : answer.body.size();
    out += "Content-Length: " + QByteArray::number(announced) + "\r\nConnection: close\r\n\r\n";
    // Only the head goes out now; each timer tick then writes one byte of the body.
    if (answer.mode == DoubleAnswer::Mode::Drip) {
        socket->write(out);
        // The timer belongs to the socket and ends with it when the client gives up.
        auto* timer = new QTimer(socket);
        // The counter is shared because each timer call works on its own copy of the lambda. With
        // the body "{}" and 50 ms, '{' goes out at 50 ms and '}' at 100 ms, and then the socket
        // disconnects.
        auto sent = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = answer.body] {
            socket->write(body.mid((*sent)++, 1));
            if (*sent >= body.size()) {
                timer->stop();
                socket->disconnectFromHost();
            }
        });
        timer->start(answer.intervalMs);
        return;
    }
    // All other answers are written in one piece. disconnectFromHost closes the socket only after
    // the pending bytes are written.
    out += answer.body;
    socket->write(out);
    socket->disconnectFromHost();
}
