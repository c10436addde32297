/*
 * Posts the institutional sign-in's SAML form to the backend without following redirects, then
 * follows a same-origin redirect with a GET that carries only the first cookie the post-back set,
 * and parses that answer into a B2BSignInModel. Both addresses pass through onBackendOrigin, whose
 * throw lands in the catch, so a refused address ends as a failed Outcome before anything is sent
 * to it. A post-back status other than 302 with a location becomes a rejected Outcome with that
 * status. Any thrown exception, from the address checks, the transport or the parsing, becomes a
 * failed Outcome carrying its description.
 */
#include "SendSAMLResponseServices.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "StepCookieJar.h"
#include "Utils/Logging.h"

namespace {
// Parses strictly and requires an absolute address on the backend's origin; otherwise it throws a
// BackendError whose text names the address's role, and the host only for a foreign origin.
QUrl onBackendOrigin(const QString& address, const char* what) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        throw BackendError(BackendError::Kind::BadAddress,
                           QStringLiteral("%1 cannot be parsed").arg(QLatin1String(what)));
    if (!BackendFrame::sameOrigin(url, BackendFrame::backendOrigin()))
        throw BackendError(
            BackendError::Kind::InsecureAddress,
            QStringLiteral("%1 is not on the backend (%2)").arg(QLatin1String(what), url.host()));
    return url;
}
} // namespace

QCoro::Task<Outcome<B2BSignInModel>>
SendSAMLResponseServices::postSendSAMLResponseServices(QString actionUrl, QString cookies, QString relayState,
                                                       QString samlResponse) {
    try {
        const QUrl action = onBackendOrigin(actionUrl, "the form action");
        BackendFrame::Headers headers;
        // Only the name=value pairs of the backend's cookies, never their attributes.
        const QByteArray cookieHeader = StepCookieJar::pairsOf(cookies);
        if (!cookieHeader.isEmpty())
            headers.append({QByteArray("Cookie"), cookieHeader});
        QList<std::pair<QByteArray, QByteArray>> fields;
        fields.append({QByteArray("SAMLResponse"), samlResponse.toUtf8()});
        fields.append({QByteArray("RelayState"), relayState.toUtf8()});
        const BackendReply reply =
            co_await BackendFrame::sendForm(action, headers, fields, BackendFrame::Redirects::Manual);
        if (reply.status == 302 && reply.hasHeader("location")) {
            const QList<QByteArray> setCookies = reply.headerLines("set-cookie");
            const QByteArray first = setCookies.value(0);
            // Only the name=value of the first set-cookie line is kept, e.g. "sid=abc; Path=/;
            // HttpOnly" gives "sid=abc"; with no set-cookie line this is empty and no Cookie
            // header is sent.
            const QByteArray followCookie =
                first.left(first.indexOf(';') < 0 ? first.size() : first.indexOf(';')).trimmed();
            const QUrl location =
                onBackendOrigin(QString::fromUtf8(reply.header("location")), "the follow-up location");
            BackendFrame::Headers followHeaders;
            if (!followCookie.isEmpty())
                followHeaders.append({QByteArray("Cookie"), followCookie});
            const BackendReply answer = co_await BackendFrame::send("GET", location, followHeaders, {},
                                                                    BackendFrame::Redirects::SameOrigin);
            B2BSignInModel model =
                B2BSignInModel::fromJson(Model::AnswerParser::parse(BackendFrame::text(answer.body)));
            qCDebug(lcBackend).noquote() << QStringLiteral("status code: ") + QString::number(answer.status);
            co_return model;
        }
        // A 302 without a location is rejected as well, but only statuses other than 302 are
        // logged.
        if (reply.status != 302)
            qCDebug(lcBackend).noquote()
                << QStringLiteral("Request failed with status: ") + QString::number(reply.status);
        co_return Outcome<B2BSignInModel>::rejected(reply.status);
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("SendSAMLResponseServices exception ") + description;
        co_return Outcome<B2BSignInModel>::failed(description);
    }
}
