#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QNetworkAccessManager;

// HTTP through one QNetworkAccessManager of the run, which neither stores nor attaches cookies.
// The rules on addresses and redirects stay with the caller, which answers for each redirect; the
// transfer runs under the limits it is given and says how it ended, never throwing.
class HttpTransport {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    enum class Failure {
        None,
        Network,         // no answer, a broken connection, a cut-off answer
        Timeout,         // no data for too long
        PastDeadline,    // no complete answer within the overall deadline
        Tls,             // a TLS error
        TooLarge,        // an answer over the size limit
        RefusedRedirect, // the caller refused a redirect
        Stopped,         // the caller's progress report asked to stop
    };

    // Asked for every redirect: the target and the status of the answer that asked for it.
    using RedirectCheck = std::function<bool(const QUrl& target, int status)>;
    // The bytes received and the announced total (-1 when unknown); false stops the transfer.
    using Progress = std::function<bool(qint64 received, qint64 total)>;

    struct Request {
        QByteArray method;
        QUrl url;
        Headers headers;
        QByteArray body;
        // Sent as multipart/form-data text fields in place of the body when set.
        std::optional<QList<std::pair<QByteArray, QByteArray>>> formFields;
        bool followRedirects = true; // false: a 3xx answer is handed back as it is
        RedirectCheck mayRedirect;
        int transferTimeoutMs = 30000;
        // The overall deadline for an answer of the given announced length (upload and download).
        std::function<qint64(qint64 announcedBytes)> deadlineMs;
        qint64 maxBodyBytes = 0;
    };

    struct Answer {
        Failure failure = Failure::None;
        QString message; // names the host, never the address or a body
        int status = 0;  // 0 when no status arrived
        QUrl url;
        QByteArray body;
        Headers headers; // lower-case names; every Set-Cookie line on its own
    };

    struct DocumentRequest {
        QUrl url;
        RedirectCheck mayRedirect;
        int transferTimeoutMs = 30000; // on silence only: large documents arrive for a long time
        qint64 maxBytes = 0;
        Progress progress;
    };

    struct Document {
        Failure failure = Failure::None;
        QString message;
        int status = 0;
        std::vector<std::uint8_t> bytes; // the body, on status 200
        QByteArray errorStart;           // the first 500 bytes of any other body
    };

    // One request to its end; its answer whatever the status.
    static QCoro::Task<Answer> send(Request request);
    // A document streamed into one buffer.
    static QCoro::Task<Document> download(DocumentRequest request);

private:
    static QNetworkAccessManager* network();
};
