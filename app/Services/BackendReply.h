#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <utility>

// One answer of the backend or of the identity provider: status, header lines as received and the
// whole body.
struct BackendReply {
    int status = 0;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case, one entry per line
    QUrl url;                                         // the address that answered

    // The value of the first header line of that name (case-insensitive), or an empty array.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // Every line of that name, in the order received (Set-Cookie comes as several lines).
    QList<QByteArray> headerLines(const QByteArray& name) const;
};
