#pragma once

#include "BackendReply.h"
#include "HttpTransport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <utility>

// What every backend request shares: the HTTP transport, the API root
// (a setting of the build that tests replace with a local double), the transfer time limit, the
// rules on addresses and the percent-encoding of values.
class BackendFrame {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    enum class Redirects {
        Follow,     // followed by the client (never to a less safe address; a body or credential
                    // headers only on the origin of the request)
        SameOrigin, // followed only while they stay on the origin of the request
        Manual,     // not followed: a 3xx answer is handed back as it is
    };

    // Throws the BackendError of a failed transfer (nothing for Failure::None).
    static void raise(HttpTransport::Failure failure, const QString& message);
    // "Content-Type: application/json".
    static Headers jsonHeaders();

    // The API root, ending in "/api/".
    static QUrl apiRoot();
    static void setApiRoot(const QUrl& root);
    // The scheme, host and port of the backend.
    static QUrl backendOrigin();

    // A request that moves no data for this long fails as a time-out (30 s; tests shorten it).
    static int transferTimeoutMs();
    static void setTransferTimeoutMs(int ms);
    // Every request ends within an overall deadline, whatever arrives meanwhile: the build's
    // limit (and extraMs), plus the time the announced length of the answer takes at the slowest
    // accepted rate, never beyond the build's hard cap.
    static qint64 deadlineMs(qint64 announcedBytes, qint64 extraMs = 0);
    static void setDeadline(qint64 baseMs, qint64 minBytesPerSecond, qint64 capMs);
    // How long the backend may work on such an answer (10 minutes; tests shorten it).
    static int workingAnswerMs();
    static void setWorkingAnswerMs(int ms);
    // Answers longer than this fail: cut off, or refused at once when they announce more.
    static qint64 maxBodyBytes();
    static void setMaxBodyBytes(qint64 bytes);

    // A value of a query, encoded as one component: "&", "=", "+", "#", "/" and blanks included.
    static QString encodeQueryValue(const QString& value);
    // A value of one path segment ("/" encoded too). "", "." and ".." cannot be sent as a segment:
    // the address would name another path (the collection, or a parent), so they fail with a
    // BackendError.
    static QString encodePathSegment(const QString& value);
    // As encodePathSegment, for a value that may hold escapes already ("my%20book"): an escape
    // ("%" and two hex digits) is kept as written, so it is not encoded twice; every other byte
    // that is not plain in a path segment ("/", "?", "#", a space, a control character, a lone "%",
    // any non-ASCII letter) is still escaped. A value that reads as "", "." or ".." once its
    // escapes are decoded fails as for encodePathSegment.
    static QString encodePathSegmentKeepingEscapes(const QString& value);
    // The API root followed by an already encoded path and query.
    static QUrl apiUrl(const QString& encodedPathAndQuery);

    // Only https, or plain http to a loopback address; anything else fails with a BackendError.
    static void checkAddress(const QUrl& url);
    static bool sameOrigin(const QUrl& a, const QUrl& b);
    // "localhost" or a loopback IP address.
    static bool isLoopbackHost(const QString& host);

    // Sends one request and hands back the whole answer, whatever its status. A transport failure
    // (no answer: no connection, time-out, TLS error, refused address or redirect, oversized or
    // cut-off answer) throws BackendError.
    static QCoro::Task<BackendReply> send(QByteArray method, QUrl url, Headers headers = {},
                                          QByteArray body = {}, Redirects redirects = Redirects::Follow);
    // The same for an answer that the backend works on before it sends anything (an AI summary):
    // the request may stay silent for workingAnswerMs(), and its deadline is as much longer.
    static QCoro::Task<BackendReply> sendAwaitingWork(QByteArray method, QUrl url);
    // A multipart/form-data post of text fields.
    static QCoro::Task<BackendReply> sendForm(QUrl url, Headers headers,
                                              QList<std::pair<QByteArray, QByteArray>> fields,
                                              Redirects redirects = Redirects::Follow);

    // A body for a debug line: at most the first 500 characters.
    static QString clip(const QByteArray& body);
    static std::string text(const QByteArray& body) { return body.toStdString(); }
    // True for failures of the connection itself (no network, time-out, TLS).
    static bool isNetworkFailure(const std::exception& error);

    // Text of an error for a debug line or a toast: the message of a BackendError, the kind of any
    // other failure. Never the address or a body.
    static QString describe(const std::exception& error);
};
