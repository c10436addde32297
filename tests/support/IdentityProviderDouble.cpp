/*
 * Plays an institution's identity provider through an HttpDoubleServer whose handler is handle.
 * The start page redirects through numbered hops that each set a cookie, then lands on the page
 * whose language selector names the auth-state address. The credential post is answered first with
 * a 303 and a cookie; once the cookie, the checked flag and an account all match, it is answered
 * with a self-submitting SAML form. The public fields are read on each request, so a test can
 * change them between requests.
 */
#include "IdentityProviderDouble.h"

// The server is a child of this object and is deleted with it, so the handler's captured this
// outlives every call it can get.
IdentityProviderDouble::IdentityProviderDouble(QObject* parent)
    : QObject(parent),
      m_server(new HttpDoubleServer(
          QStringLiteral("idp"), [this](const RecordedRequest& r) { return handle(r); }, this)) {}

bool IdentityProviderDouble::listen(quint16 port) {
    return m_server->listen(port);
}

QUrl IdentityProviderDouble::startPage() const {
    return QUrl(origin().toString() + QStringLiteral("/idp/start?entity=tamsel"));
}

QString IdentityProviderDouble::authStateUrl() const {
    return origin().toString() + QStringLiteral("/idp/authstate?AuthState=_st%3Atamsel%2B1");
}

void IdentityProviderDouble::addAccount(const QString& userId, const QString& password,
                                        const QString& email) {
    m_accounts.insert(userId, Account{password, email});
}

// Reverses the encoding made in handle, which is base64 of a fixed prefix plus the email. The
// prefix is fifteen characters long, hence mid(15). Input that does not start with the prefix
// gives an empty string.
QString IdentityProviderDouble::emailOfSamlResponse(const QString& samlResponse) {
    const QByteArray decoded = QByteArray::fromBase64(samlResponse.toLatin1());
    if (!decoded.startsWith("saml-assertion:"))
        return {};
    return QString::fromUtf8(decoded.mid(15));
}

DoubleAnswer IdentityProviderDouble::handle(const RecordedRequest& request) {
    const QString path = QString::fromLatin1(request.path);
    const QByteArray cookies = request.header("cookie");
    if (path == QLatin1String("/idp/start") || path.startsWith(QLatin1String("/idp/hop"))) {
        // The hop number is read after the eight characters of "/idp/hop". With the default
        // startHops of 2, start (0) goes to hop1, hop1 to hop2, and hop2 to the page: three
        // redirects in all. A path like "/idp/hopx" gives 0 and acts as the start, session cookie
        // included.
        const int hop = path == QLatin1String("/idp/start") ? 0 : path.mid(8).toInt();
        if (hop < startHops) {
            DoubleAnswer answer =
                DoubleAnswer::redirect(302, QStringLiteral("/idp/hop%1").arg(hop + 1).toLatin1());
            answer.withHeader(
                "Set-Cookie",
                QStringLiteral("hop%1=visited-%1; Path=/idp; HttpOnly").arg(hop + 1).toLatin1());
            if (hop == 0)
                answer.withHeader("Set-Cookie", "SimpleSAMLSessionID=idp-session-1; Path=/; HttpOnly");
            return answer;
        }
        return DoubleAnswer::redirect(302, "/idp/page");
    }
    if (path == QLatin1String("/idp/page")) {
        const QString selected = noSelectedOption ? QString() : QStringLiteral(" selected");
        const QString html =
            QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Sign in</title></head>"
                           "<body><form><div id=\"langselector\"><select name=\"lang\">"
                           "<option value=\"%1&amp;language=en\">English</option>"
                           "<option%2 value=\"%1\">Français</option>"
                           "</select></div></form><p>Institution sign-in</p></body></html>")
                .arg(authStateUrl().toHtmlEscaped(), selected);
        if (!compressPage)
            return DoubleAnswer::text(200, "text/html; charset=utf-8", html.toUtf8());
        // qCompress gives a length prefix and a zlib stream, which is the "deflate" coding.
        DoubleAnswer answer =
            DoubleAnswer::text(200, "text/html; charset=utf-8", qCompress(html.toUtf8()).mid(4));
        return answer.withHeader("Content-Encoding", "deflate");
    }
    // Both posts read the credentials from the query, not the body. The first post lacks "checked"
    // and only earns the 303 and the idp_auth cookie, which the second post must send back.
    if (path == QLatin1String("/idp/authstate") && request.method == "POST") {
        const QString userId = request.queryValue(QStringLiteral("username"));
        const QString password = request.queryValue(QStringLiteral("password"));
        if (!request.hasQueryKey(QStringLiteral("checked"))) {
            const QByteArray target = credentialRedirectTarget.isEmpty()
                                          ? QByteArray("/idp/authstate?AuthState=_st%3Atamsel%2B1&checked=1")
                                          : credentialRedirectTarget.toLatin1();
            DoubleAnswer answer = DoubleAnswer::redirect(303, target);
            answer.withHeader("Set-Cookie", "idp_auth=step-1; Path=/idp");
            return answer;
        }
        const auto account = m_accounts.constFind(userId);
        // An unknown user, a wrong password and a missing step-1 cookie all get the same 200 page
        // with the error text.
        if (account == m_accounts.constEnd() || account->password != password ||
            !cookies.contains("idp_auth=step-1"))
            return DoubleAnswer::text(
                200, "text/html; charset=utf-8",
                "<html><body><form action=\"/idp/authstate\"><p>Incorrect username or password</p>"
                "</form></body></html>");
        const QString saml = QString::fromLatin1(("saml-assertion:" + account->email.toUtf8()).toBase64());
        const QString html =
            QStringLiteral("<html><body onload=\"document.forms[0].submit()\">"
                           "<form method=\"post\" action=\"%1\">"
                           "<input type=\"hidden\" name=\"SAMLResponse\" value=\"%2\" />"
                           "<input type=\"hidden\" name=\"RelayState\" value=\"relay-tamsel-42\" />"
                           "<noscript><button type=\"submit\">Continue</button></noscript>"
                           "</form></body></html>")
                .arg(formAction.toHtmlEscaped(), saml);
        return DoubleAnswer::text(200, "text/html; charset=utf-8", html.toUtf8());
    }
    return DoubleAnswer::text(404, "text/plain", "not found");
}
