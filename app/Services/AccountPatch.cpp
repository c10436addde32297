/*
 * Sends one PATCH to "users/me" with the key pair's query and the JSON body, then maps the reply
 * to an Outcome: a 200 is parsed as JSON, any other status becomes a rejection carrying it, and a
 * std::exception thrown while sending or parsing becomes a failure carrying BackendFrame's
 * description.
 */
#include "AccountPatch.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<nlohmann::ordered_json>> AccountPatch::send(KeyPair keys, nlohmann::ordered_json body,
                                                                QString serviceName) {
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "PATCH", BackendFrame::apiUrl(QStringLiteral("users/me?") + keys.query()),
            BackendFrame::jsonHeaders(), QByteArray::fromStdString(body.dump()));
        // The answer may echo a code or a token: only its status and size are logged.
        qCDebug(lcBackend).noquote() << serviceName + QStringLiteral(" status code ") +
                                            QString::number(reply.status) +
                                            QStringLiteral(" (%1 bytes)").arg(reply.body.size());
        if (reply.status != 200)
            co_return Outcome<nlohmann::ordered_json>::rejected(reply.status);
        co_return Model::AnswerParser::parse(BackendFrame::text(reply.body));
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << serviceName + QStringLiteral(" exception ") + description;
        co_return Outcome<nlohmann::ordered_json>::failed(description);
    }
}
