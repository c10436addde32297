/*
 * Plays the OAuth server over an HttpDoubleServer. handle sends the authorisation GET to
 * authorize, which checks it and then either shows a consent page or calls redirectBack.
 * redirectBack mints a one-use code in m_codes, bound to the redirect address and the PKCE
 * challenge. exchange later checks the token POST against that grant and answers as the token
 * field says. The clientId, page and token fields are read on each request.
 */
#include "OAuthDouble.h"

#include "BackendJson.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrlQuery>

using Json = nlohmann::ordered_json;

namespace {
// The PKCE S256 transform: SHA-256 of the verifier, then base64url without padding, so the result
// compares directly with the code_challenge the client sent.
QString s256(const QString& verifier) {
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

DoubleAnswer tokenError(const char* error) {
    return DoubleAnswer::json(400, BackendJson::dump(Json{{"error", error}}));
}

// Values of a form or query, decoded ("+" is a blank in a form).
QString formValue(const QUrlQuery& query, const QString& key) {
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// QUrlQuery does not read "+" as a blank, so pluses become blanks before parsing. A literal plus
// arrives as %2B and is decoded only afterwards, so it survives.
QUrlQuery formOf(const QByteArray& body) {
    QByteArray text = body;
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text));
}
} // namespace

OAuthDouble::OAuthDouble(QObject* parent)
    : QObject(parent),
      m_server(new HttpDoubleServer(
          QStringLiteral("oauth"), [this](const RecordedRequest& r) { return handle(r); }, this)) {}

bool OAuthDouble::listen(quint16 port) {
    return m_server->listen(port);
}

QUrl OAuthDouble::authorizationUrl() const {
    return QUrl(origin().toString() + QStringLiteral("/o/oauth2/auth"));
}

QUrl OAuthDouble::tokenUrl() const {
    return QUrl(origin().toString() + QStringLiteral("/token"));
}

DoubleAnswer OAuthDouble::handle(const RecordedRequest& request) {
    if (request.method == "GET" && request.path == "/o/oauth2/auth")
        return authorize(request);
    if (request.method == "GET" && (request.path == "/o/oauth2/allow" || request.path == "/o/oauth2/deny"))
        return redirectBack(QUrlQuery(QString::fromLatin1(request.query)), request.path.endsWith("allow"));
    if (request.method == "POST" && request.path == "/token")
        return exchange(request);
    return DoubleAnswer::text(404, "text/plain", "not found");
}

DoubleAnswer OAuthDouble::authorize(const RecordedRequest& request) {
    const QUrlQuery query(QString::fromLatin1(request.query));
    const QUrl redirect(formValue(query, QStringLiteral("redirect_uri")));
    const bool loopback =
        redirect.scheme() == QLatin1String("http") && redirect.host() == QLatin1String("127.0.0.1");
    if (formValue(query, QStringLiteral("client_id")) != clientId || !loopback ||
        formValue(query, QStringLiteral("response_type")) != QLatin1String("code") ||
        formValue(query, QStringLiteral("code_challenge_method")) != QLatin1String("S256") ||
        formValue(query, QStringLiteral("code_challenge")).isEmpty())
        return DoubleAnswer::text(400, "text/html; charset=utf-8",
                                  "<html><body>Error 400: invalid_request</body></html>");
    if (page == Page::ConsentPage) {
        // The whole query, HTML-escaped, is carried into both links, so the allow or deny request
        // brings back the same redirect_uri, state and challenge.
        const QByteArray carried = QString::fromLatin1(request.query).toHtmlEscaped().toLatin1();
        return DoubleAnswer::text(200, "text/html; charset=utf-8",
                                  "<html><head><title>Analytics sign-in (demo)</title></head><body "
                                  "style=\"font-family:sans-serif\">"
                                  "<h2>Tamsel Digital Library wants to read your analytics reports</h2>"
                                  "<p><a href=\"/o/oauth2/allow?" +
                                      carried + "\">Allow</a> &nbsp; <a href=\"/o/oauth2/deny?" + carried +
                                      "\">Deny</a></p></body></html>");
    }
    return redirectBack(query, page == Page::Approve);
}

DoubleAnswer OAuthDouble::redirectBack(const QUrlQuery& query, bool approve) {
    QUrl redirect(formValue(query, QStringLiteral("redirect_uri")));
    QUrlQuery back;
    // Error wins over approval, so even the consent page's allow link gets server_error.
    if (page == Page::Error) {
        back.addQueryItem(QStringLiteral("error"), QStringLiteral("server_error"));
    } else if (approve) {
        // Codes look like "code1x123456": a running count plus a random number from 100000 to
        // 999998, since bounded excludes its upper limit.
        const QString code = QStringLiteral("code%1x%2")
                                 .arg(++m_next)
                                 .arg(QRandomGenerator::global()->bounded(100000, 999999));
        m_codes.insert(code, Grant{redirect.toString(), formValue(query, QStringLiteral("code_challenge"))});
        back.addQueryItem(QStringLiteral("code"), code);
    } else {
        back.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    }
    // The state is echoed on every path, empty when the request had none. setQuery replaces any
    // query the redirect address carried.
    back.addQueryItem(QStringLiteral("state"), formValue(query, QStringLiteral("state")));
    redirect.setQuery(back);
    return DoubleAnswer::redirect(302, redirect.toEncoded());
}

DoubleAnswer OAuthDouble::exchange(const RecordedRequest& request) {
    const QUrlQuery form = formOf(request.body);
    const QString code = formValue(form, QStringLiteral("code"));
    auto refuse = [this](const char* why) {
        lastRefusal = QString::fromLatin1(why);
        return tokenError("invalid_grant");
    };
    if (formValue(form, QStringLiteral("grant_type")) != QLatin1String("authorization_code"))
        return refuse("grant_type");
    if (form.hasQueryItem(QStringLiteral("client_secret")))
        return refuse("a public client sent a secret");
    if (formValue(form, QStringLiteral("client_id")) != clientId)
        return refuse("client_id");
    const auto grant = m_codes.find(code);
    if (grant == m_codes.end())
        return refuse("unknown or used code");
    // The code is erased as soon as it is found, before the redirect and verifier checks. A failed
    // exchange therefore still uses it up, and a retry is refused as unknown.
    const Grant issued = *grant;
    m_codes.erase(grant);
    if (formValue(form, QStringLiteral("redirect_uri")) != issued.redirectUri)
        return refuse("redirect_uri");
    if (s256(formValue(form, QStringLiteral("code_verifier"))) != issued.challenge)
        return refuse("code_verifier");
    // lastRefusal is cleared only once every check has passed; Refuse then sets it again.
    lastRefusal.clear();
    if (token == Token::Refuse)
        return refuse("refused by the test");
    if (token == Token::NoToken)
        return DoubleAnswer::json(200,
                                  BackendJson::dump(Json{{"token_type", "Bearer"}, {"expires_in", 3599}}));
    if (token == Token::EmptyToken)
        return DoubleAnswer::json(
            200,
            BackendJson::dump(Json{{"access_token", ""}, {"token_type", "Bearer"}, {"expires_in", 3599}}));
    // The count is taken before the append, so the first token from code "code1x123456" is
    // "ya29.demo-1-23456". NoToken and EmptyToken answers add nothing to issuedTokens.
    const QString accessToken =
        QStringLiteral("ya29.demo-%1-%2").arg(issuedTokens.size() + 1).arg(code.right(5));
    issuedTokens.append(accessToken);
    if (onTokenIssued)
        onTokenIssued(accessToken);
    return DoubleAnswer::json(200, BackendJson::dump(Json{{"access_token", accessToken.toStdString()},
                                                          {"expires_in", 3599},
                                                          {"scope", scope.toStdString()},
                                                          {"token_type", "Bearer"}}));
}
