/*
 * Fetches the latest Windows build version and returns the string at data.version. The result is
 * empty when the request fails, when the status is not 200, or when either key is missing or has
 * the wrong JSON type.
 */
#include "VersionCheckService.h"

#include "ShellRequest.h"

#include "Utils/Logging.h"

QCoro::Task<std::optional<QString>> VersionCheckService::getLatestVersion() {
    try {
        const ShellRequest::Reply reply =
            co_await ShellRequest::get(QStringLiteral("get-build-version/windows"));
        // Thrown so that a bad status takes the same logging path as a request exception and ends
        // in an empty result.
        if (reply.status != 200)
            throw ShellRequest::Error(
                QStringLiteral("Failed to fetch version: %1").arg(reply.status).toStdString());
        const nlohmann::ordered_json answer = ShellRequest::decodeObject(reply.body);
        const auto data = answer.find("data");
        // A missing or malformed field ends the call with no log line, unlike the thrown cases.
        if (data == answer.end() || !data->is_object())
            co_return std::nullopt;
        const auto version = data->find("version");
        if (version == data->end() || !version->is_string())
            co_return std::nullopt;
        co_return QString::fromStdString(version->get<std::string>());
    } catch (const std::exception& error) {
        qCDebug(lcShell).noquote() << "Error fetching version:" << error.what();
    }
    co_return std::nullopt;
}
