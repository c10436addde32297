/*
 * Sends the e-mail address and password to the backend's login endpoint and reads the JSON answer
 * into a B2CLoginModel, or into a failure.
 */
#include "B2CLoginService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<B2CLoginModel>> B2CLoginService::checkUserAuthentication(QString password,
                                                                             QString email) {
    // Both values are percent-encoded, so a password such as "a&b=c" arrives as "a%26b%3Dc" and
    // cannot split the query.
    try {
        // The backend reads the password from the query.
        const BackendReply reply = co_await BackendFrame::send(
            "POST",
            BackendFrame::apiUrl(QStringLiteral("login?email=") + BackendFrame::encodeQueryValue(email) +
                                 QStringLiteral("&password=") + BackendFrame::encodeQueryValue(password)));
        co_return B2CLoginModel::fromJson(Model::AnswerParser::parse(BackendFrame::text(reply.body)));
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("B2C service issue ") + description;
        co_return Outcome<B2CLoginModel>::failed(description);
    }
}
