/*
 * Keeps the cookies of one sign-in step and picks the ones that go with each request by host, path
 * and the Secure flag. storeFrom parses each Set-Cookie line, ties it to the answering host or to
 * a matching Domain, and replaces, deletes or appends it by name, domain and path; headerFor
 * filters the stored list for a URL. pairsOf stands apart and keeps no state: it splits a joined
 * Set-Cookie text and keeps only the name=value pairs.
 */
#include "StepCookieJar.h"

#include "BackendError.h"

#include <QDateTime>
#include <QHostAddress>
#include <QNetworkCookie>
#include <QRegularExpression>

namespace {
// An exact host, or a host name ending in "." plus the domain: "idp.example.org" matches
// "example.org" but "badexample.org" does not, and an IP address matches only exactly.
bool domainMatches(const QString& host, const QString& domain) {
    if (host == domain)
        return true;
    return QHostAddress(host).isNull() && host.endsWith(QLatin1Char('.') + domain);
}

// The directory of the request path: "/a/b/c" gives "/a/b", while "/a" or "" gives "/".
QString defaultPath(const QUrl& url) {
    const QString path = url.path();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// "/sso/x" matches the cookie paths "/sso" and "/sso/", but "/ssox" does not match "/sso"; an
// empty request path counts as "/".
bool pathMatches(const QString& requestPath, const QString& cookiePath) {
    const QString path = requestPath.isEmpty() ? QStringLiteral("/") : requestPath;
    if (path == cookiePath)
        return true;
    if (!path.startsWith(cookiePath))
        return false;
    // Reaching here means path starts with cookiePath and differs from it, so it is longer and
    // index cookiePath.size() is in range.
    return cookiePath.endsWith(QLatin1Char('/')) || path.at(cookiePath.size()) == QLatin1Char('/');
}

struct ParsedCookie {
    QByteArray name;
    QByteArray value;
    QString domain;
    QString path;
    bool secure = false;
    // True only for an expiry date already in the past; a cookie without a date never counts as
    // expired.
    bool expired = false;
};

// One Set-Cookie line: parsed by the cookie rules (its first cookie), or by hand when they reject it.
ParsedCookie parseLine(const QByteArray& line) {
    const QList<QNetworkCookie> cookies = QNetworkCookie::parseCookies(line);
    if (!cookies.isEmpty()) {
        const QNetworkCookie& cookie = cookies.first();
        const QDateTime expiry = cookie.expirationDate();
        return ParsedCookie{cookie.name(),     cookie.value(),
                            cookie.domain(),   cookie.path(),
                            cookie.isSecure(), expiry.isValid() && expiry < QDateTime::currentDateTimeUtc()};
    }
    // The fallback keeps the text before the first ";" and takes the pieces on each side of the
    // first "=", trimmed.
    const QByteArray head = line.left(line.indexOf(';') < 0 ? line.size() : line.indexOf(';'));
    if (!head.contains('='))
        throw BackendError(BackendError::Kind::Answer, QStringLiteral("a cookie line without \"=\""));
    const QList<QByteArray> pieces = head.split('=');
    return ParsedCookie{pieces.value(0).trimmed(), pieces.value(1).trimmed(), {}, {}, false, false};
}
} // namespace

void StepCookieJar::storeFrom(const QUrl& url, const QList<QByteArray>& setCookieLines) {
    // Lowercased so the host compares with the stored domains regardless of case.
    const QString host = url.host().toLower();
    for (const QByteArray& line : setCookieLines) {
        const ParsedCookie parsed = parseLine(line);
        Cookie cookie;
        cookie.name = parsed.name;
        cookie.value = parsed.value;
        cookie.secure = parsed.secure;
        if (!parsed.domain.isEmpty()) {
            QString domain = parsed.domain.toLower();
            // The leading dot is dropped, so ".example.org" and "example.org" are stored alike.
            if (domain.startsWith(QLatin1Char('.')))
                domain.remove(0, 1);
            if (!domainMatches(host, domain))
                continue; // a cookie for another site is ignored
            cookie.domain = domain;
            cookie.hostOnly = false;
        } else {
            // Without a Domain attribute the cookie keeps hostOnly set and goes only to this exact
            // host.
            cookie.domain = host;
        }
        // A missing or relative Path falls back to the directory of the answering URL.
        cookie.path = parsed.path.startsWith(QLatin1Char('/')) ? parsed.path : defaultPath(url);
        // A cookie is identified by name, domain and path together; the same name under another
        // path is a separate cookie.
        auto same = std::find_if(m_cookies.begin(), m_cookies.end(), [&](const Cookie& c) {
            return c.name == cookie.name && c.domain == cookie.domain && c.path == cookie.path;
        });
        // An already expired cookie removes its stored match and is never stored itself.
        if (parsed.expired) {
            if (same != m_cookies.end())
                m_cookies.erase(same);
            continue;
        }
        if (same != m_cookies.end())
            *same = cookie; // the later value keeps the earlier place
        else
            m_cookies.push_back(cookie);
    }
}

QByteArray StepCookieJar::headerFor(const QUrl& url) const {
    const QString host = url.host().toLower();
    QList<QByteArray> pairs;
    for (const Cookie& cookie : m_cookies) {
        // A host-only cookie needs the exact host; a domain cookie also goes to that domain's
        // subhosts.
        const bool hostOk = cookie.hostOnly ? host == cookie.domain : domainMatches(host, cookie.domain);
        if (!hostOk || !pathMatches(url.path(), cookie.path))
            continue;
        // A secure cookie is left off any request that is not https.
        if (cookie.secure && url.scheme() != QLatin1String("https"))
            continue;
        pairs.append(cookie.name + '=' + cookie.value);
    }
    return pairs.join("; ");
}

QByteArray StepCookieJar::pairsOf(const QString& setCookieText) {
    // A comma followed by "name=" starts the next cookie; the comma of an Expires date does not.
    static const QRegularExpression separator(QStringLiteral("\\n|,\\s*(?=[^;,=\\s]+=)"));
    QList<QByteArray> pairs;
    // For "a=1; Expires=Wed, 21 Oct 2015 07:28:00 GMT, b=2; Path=/" the text splits only before
    // "b=2", since " 21 Oct" reaches a space before any "=".
    for (const QString& line : setCookieText.split(separator, Qt::SkipEmptyParts)) {
        // parseLine throws for a fragment without "=", which is skipped here; a pair with an empty
        // name is dropped as well.
        try {
            const ParsedCookie parsed = parseLine(line.trimmed().toUtf8());
            if (!parsed.name.isEmpty())
                pairs.append(parsed.name + '=' + parsed.value);
        } catch (const BackendError&) {
            // a fragment without "=" carries no cookie
        }
    }
    return pairs.join("; ");
}
