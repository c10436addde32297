#pragma once

#include "Model/DocumentAccessRecord.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// The document access lookup: asks the backend where a document can be read.
class DocumentAccessService {
public:
    struct Outcome {
        std::optional<Model::DocumentAccessRecord> record; // set on status 200 with a readable answer
        int status = 0;                                    // 0 when no answer came
        QString error;                                     // why there is no record, for a debug line
    };

    // GET "access/server-key/<documentName>" with the key pair. The document name is sent as one
    // path segment, as written: escapes it holds already (a name taken from an address) are kept.
    QCoro::Task<Outcome> getDocumentAccess(KeyPair keys, QString documentName);
};
