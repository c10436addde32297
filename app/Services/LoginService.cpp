/*
 * Posts the e-mail as an encoded query value to the login path with no body, reads the answer into
 * a LoginResponse and collects its Set-Cookie lines. Any thrown error becomes a failed outcome.
 */
#include "LoginService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<LoginService::Result>> LoginService::checkUserAuthentication(QString email) {
    try {
        const BackendReply reply =
            co_await BackendFrame::send("POST", BackendFrame::apiUrl(QStringLiteral("login?email=") +
                                                                     BackendFrame::encodeQueryValue(email)));
        const Model::Json answer = Model::AnswerParser::parse(BackendFrame::text(reply.body));
        // The status is never checked, so an error answer is parsed like a success; a parse error
        // lands in the catch.
        Result result{LoginResponse::fromJson(answer), std::nullopt};
        const QList<QByteArray> lines = reply.headerLines("set-cookie");
        if (lines.isEmpty()) {
            qCDebug(lcBackend).noquote() << "No cookies found.";
        } else {
            // Only the number of cookie lines is logged, never their values.
            qCDebug(lcBackend).noquote() << "Cookies received:" << lines.size();
            // For example, the lines "a=1" and "b=2" become the single string "a=1, b=2".
            result.cookies = QString::fromUtf8(lines.join(", "));
        }
        co_return result;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("Service issue ") + description;
        co_return Outcome<Result>::failed(description);
    }
}
