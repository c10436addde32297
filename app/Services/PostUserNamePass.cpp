/*
 * Posts the user id and password to an address and follows 303 redirects by hand, so the member
 * cookie jar carries cookies from one hop to the next. Each hop sends the jar's cookies for the
 * current address and stores the answer's set-cookie lines before deciding what comes next. The
 * final page is parsed through HtmlPage::readOffThread into the three SAML form fields. An
 * unparsable start address throws; any exception inside the loop is logged and yields the form
 * with all three fields empty.
 */
#include "PostUserNamePass.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "HtmlPage.h"
#include "Utils/Logging.h"

namespace {
QMap<QString, QString> emptyForm() {
    return {{QStringLiteral("SAMLResponse"), QString()},
            {QStringLiteral("actionUrl"), QString()},
            {QStringLiteral("RelayState"), QString()}};
}
} // namespace

QCoro::Task<QMap<QString, QString>>
PostUserNamePass::postUsernameAndPassword(QString url, QString password, QString userId, int maxRedirect) {
    // Both values are query-encoded and each starts with an ampersand, so url must already carry a
    // query for them to join.
    const QString credentials = QStringLiteral("&username=") + BackendFrame::encodeQueryValue(userId) +
                                QStringLiteral("&password=") + BackendFrame::encodeQueryValue(password);
    QUrl current = QUrl::fromEncoded((url + credentials).toUtf8(), QUrl::StrictMode);
    if (!current.isValid())
        throw BackendError(BackendError::Kind::BadAddress,
                           QStringLiteral("the auth-state address cannot be parsed"));
    try {
        for (;;) {
            BackendFrame::Headers headers;
            const QByteArray cookie = jar.headerFor(current);
            if (!cookie.isEmpty())
                headers.append({QByteArray("cookie"), cookie});
            const BackendReply reply =
                co_await BackendFrame::send("POST", current, headers, {}, BackendFrame::Redirects::Manual);
            // Cookies are kept from redirect answers too, so the next hop sends them.
            jar.storeFrom(current, reply.headerLines("set-cookie"));
            // With maxRedirect 3, up to three 303s are followed; a fourth 303, or any status other
            // than 303, falls through and its body is parsed as the form page.
            if (reply.status == 303 && maxRedirect > 0) {
                const QByteArray location = reply.header("location");
                if (location.isEmpty())
                    throw BackendError(BackendError::Kind::Answer,
                                       QStringLiteral("a redirect without location"));
                // A relative location resolves against the current address.
                const QUrl target = current.resolved(QUrl::fromEncoded(location));
                // The credentials go along only while the redirect stays on the same origin.
                current = BackendFrame::sameOrigin(current, target)
                              ? QUrl::fromEncoded(target.toEncoded() + credentials.toUtf8(), QUrl::StrictMode)
                              : target;
                --maxRedirect;
                continue;
            }
            // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
            auto reading =
                HtmlPage::readOffThread<QMap<QString, QString>>(reply.body, [](const HtmlPage& page) {
                    return QMap<QString, QString>{
                        {QStringLiteral("SAMLResponse"), page.inputValue(QStringLiteral("SAMLResponse"))},
                        {QStringLiteral("actionUrl"), page.formAction()},
                        {QStringLiteral("RelayState"), page.inputValue(QStringLiteral("RelayState"))}};
                });
            co_return co_await std::move(reading);
        }
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("Error: ") + BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << "Stack: PostUserNamePass.postUsernameAndPassword";
    }
    // Reached only after an exception was caught in the loop.
    co_return emptyForm();
}
