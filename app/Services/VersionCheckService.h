#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

// Asks the backend for the latest Windows version of the application. Made for one call.
class VersionCheckService {
public:
    // GET "get-build-version/windows": the text at "data" → "version", or nothing when the request
    // fails, answers another status or holds no such text (each written to the debug log).
    QCoro::Task<std::optional<QString>> getLatestVersion();
};
