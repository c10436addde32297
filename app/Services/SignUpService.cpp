/*
 * Registers a personal account with one GET whose query carries the e-mail, username, password,
 * phone, the build's sign-up token and the terms agreement, each value percent-encoded. A 200
 * answer is parsed into a SignUpResponse; any other status becomes a rejected Outcome. Any thrown
 * exception, from the transport or from parsing, becomes a failed Outcome with its description.
 */
#include "SignUpService.h"

#include "BackendFrame.h"
#include "BuildConfig.h"
#include "Model/AnswerParser.h"
#include "Utils/Logging.h"

QCoro::Task<Outcome<SignUpResponse>> SignUpService::getUserSignUp(QString phone, QString email,
                                                                  QString username, QString password) {
    try {
        // The backend reads every value, the password included, from the query.
        const QUrl url = BackendFrame::apiUrl(
            QStringLiteral("register?site=tamsel&email=") + BackendFrame::encodeQueryValue(email) +
            QStringLiteral("&username=") + BackendFrame::encodeQueryValue(username) +
            QStringLiteral("&password=") + BackendFrame::encodeQueryValue(password) +
            QStringLiteral("&phone=") + BackendFrame::encodeQueryValue(phone) + QStringLiteral("&auth=") +
            BackendFrame::encodeQueryValue(QString::fromUtf8(BuildConfig::signUpToken)) +
            QStringLiteral("&guestuser_agreed_terms=true"));
        const BackendReply reply = co_await BackendFrame::send("GET", url);
        // Logged before the status is judged, so rejected answers show in the log too.
        qCDebug(lcBackend).noquote() << QStringLiteral("status code= ") + QString::number(reply.status);
        if (reply.status != 200)
            co_return Outcome<SignUpResponse>::rejected(reply.status);
        // A 200 whose body does not parse throws into the catch, so it ends as failed rather than
        // rejected.
        co_return SignUpResponse::fromJson(Model::AnswerParser::parse(BackendFrame::text(reply.body)));
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("exceptions from signup service ") + description;
        co_return Outcome<SignUpResponse>::failed(description);
    }
}
