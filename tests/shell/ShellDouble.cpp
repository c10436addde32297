/*
 * Serves a local HTTP server for tests: a fixed set of paths is routed to one handler that logs
 * each request and answers with the reply a test stored for that path, or 404 with {} when none is
 * set. Paths under /api/ are logged and looked up without that prefix, so setReply and requests
 * take keys such as student-insights.
 */
#include "ShellDouble.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponse>

// Each FakeNetworkMonitor's constructor sets this and its destructor clears it only while it still
// points to that monitor, so it names the most recently built one.
FakeNetworkMonitor* FakeNetworkMonitor::current = nullptr;

ShellDouble::ShellDouble() {
    // Only these five paths reach answer; a reply set under any other key is never served.
    const QStringList paths = {QStringLiteral("/api/student-insights"), QStringLiteral("/api/track-insights"),
                               QStringLiteral("/api/get-build-version/windows"),
                               QStringLiteral("/images/cover.png"),
                               QStringLiteral("/images/not-an-image.png")};
    for (const QString& path : paths) {
        // Each route captures its own path, so answer knows which route matched without parsing
        // the request URL.
        m_server.route(path,
                       [this, path](const QHttpServerRequest& request) { return answer(path, request); });
    }
    // Port 0 asks the system for a free port; listen returns the port chosen, or 0 on failure, and
    // apiRoot and url embed that number.
    m_port = m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl ShellDouble::apiRoot() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(m_port));
}

QUrl ShellDouble::url(const QString& path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void ShellDouble::setReply(const QString& path, Reply reply) {
    // insert replaces any reply already set for the same key.
    m_replies.insert(path, std::move(reply));
}

QList<ShellDouble::Request> ShellDouble::requests(const QString& path) const {
    QList<Request> list;
    for (const Request& r : m_requests)
        if (path.isEmpty() || r.path == path)
            list.append(r);
    return list;
}

QHttpServerResponse ShellDouble::answer(const QString& path, const QHttpServerRequest& request) {
    // mid(5) drops the five characters of /api/, so /api/track-insights becomes track-insights;
    // image paths keep their leading slash.
    const QString key = path.startsWith(QLatin1String("/api/")) ? path.mid(5) : path;
    m_requests.append({key, request.body()});
    // An unset key answers status 404, body {} and the default JSON content type.
    const Reply reply = m_replies.value(key, Reply{404, QByteArray("{}")});
    return QHttpServerResponse(reply.contentType, reply.body, QHttpServerResponse::StatusCode(reply.status));
}
