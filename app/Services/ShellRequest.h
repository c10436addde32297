#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include <stdexcept>

// The requests of the session heartbeat and the version check: one call to a path under the
// backend's API root, without the API key pair, through the backend client's request frame (its
// root, address rules and time limit). A transport failure throws the frame's BackendError.
class ShellRequest {
public:
    struct Reply {
        int status = 0;
        QByteArray body;
    };

    // A failure while sending or reading, or an answer that is not what the caller needs. Its
    // text names the kind of failure only, never the address.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
        QString message() const { return QString::fromStdString(what()); }
    };

    static QUrl apiRoot();
    static void setApiRoot(const QUrl& root);

    // GET or POST (with a JSON body) to the path; completes with the status and body, whatever
    // the status. Throws Error on a transport failure.
    static QCoro::Task<Reply> get(QString path);
    static QCoro::Task<Reply> postJson(QString path, nlohmann::ordered_json body);

    // The body as a JSON object; throws Error when it is not one.
    static nlohmann::ordered_json decodeObject(const QByteArray& body);
};
