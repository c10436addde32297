#pragma once

#include "Utils/KeyPair.h"
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Downloads a document whole into memory, streamed into one buffer (no second copy of a large
// book), under the address rules of every request, an inactivity time limit and a size limit.
class PdfDownloadService {
public:
    struct Outcome {
        std::optional<std::vector<std::uint8_t>> bytes; // the body, on status 200
        int status = 0;                                 // 0 when no answer came
        QString error; // why there are no bytes, for a debug line or a message
    };

    // The document address to download: the key pair is added to the query only when the address
    // is on the backend's own host over https (or plain http on a loopback address); any other
    // address is left as it is, so the pair never travels to another host. Pairs already in the
    // query are replaced.
    static QUrl keyedAddress(const QString& fileLink, const KeyPair& keys);

    // Reports the bytes received and the announced total (-1 when unknown); answering false stops
    // the transfer.
    using Progress = std::function<bool(qint64 received, qint64 total)>;

    QCoro::Task<Outcome> download(QUrl url, Progress progress = {});

    // Largest document accepted (1 GiB; tests lower it).
    static qint64 maxDocumentBytes();
    static void setMaxDocumentBytes(qint64 bytes);
};
