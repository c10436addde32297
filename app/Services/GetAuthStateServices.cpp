/*
 * Walks to the identity provider's sign-in page by hand, with one GET per hop and redirects left
 * to this loop. Each hop's cookies go into the service's own jar and are sent back on the next
 * hop. The final page is read by HtmlPage::readOffThread, and the value of the selected option
 * under the langselector element is returned. Failures after the address check are logged and
 * yield an empty string.
 */
#include "GetAuthStateServices.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "HtmlPage.h"
#include "Utils/Logging.h"

namespace {
bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}
} // namespace

QCoro::Task<QString> GetAuthStateServices::getGetAuthStateServices(QString url, int maxRedirect) {
    // This throw sits outside the try, so an unparsable address reaches the caller instead of
    // becoming an empty string.
    QUrl current(url, QUrl::StrictMode);
    if (!current.isValid())
        throw BackendError(BackendError::Kind::BadAddress,
                           QStringLiteral("the sign-in page address cannot be parsed"));
    try {
        for (;;) {
            // The client announces and decodes the encodings it supports itself (gzip, deflate).
            BackendFrame::Headers headers;
            const QByteArray cookie = jar.headerFor(current);
            if (!cookie.isEmpty())
                headers.append({QByteArray("cookie"), cookie});
            const BackendReply reply =
                co_await BackendFrame::send("GET", current, headers, {}, BackendFrame::Redirects::Manual);
            // Cookies are stored before the redirect check, so a cookie set by a redirect goes to
            // its target.
            jar.storeFrom(current, reply.headerLines("set-cookie"));
            // Only 301, 302, 303, 307 and 308 are followed. Example: with maxRedirect 3, three
            // redirects are followed and the body of a fourth is parsed as the page.
            if (isRedirect(reply.status) && maxRedirect > 0) {
                const QByteArray location = reply.header("location");
                if (location.isEmpty())
                    throw BackendError(BackendError::Kind::Answer,
                                       QStringLiteral("a redirect without location"));
                current = current.resolved(QUrl::fromEncoded(location));
                --maxRedirect;
                continue;
            }
            // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
            auto reading = HtmlPage::readOffThread<HtmlPage::Option>(
                reply.body, [](const HtmlPage& page) { return page.selectedLanguageOption(); });
            const HtmlPage::Option option = co_await std::move(reading);
            // A page with no selector or no selected option is not an error and yields an empty
            // string.
            if (!option.found)
                co_return QString();
            if (!option.value)
                throw BackendError(BackendError::Kind::Answer,
                                   QStringLiteral("the selected option has no value"));
            co_return *option.value;
        }
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("Error: ") + BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << "Stack: GetAuthStateServices.getGetAuthStateServices";
    }
    co_return QString();
}
