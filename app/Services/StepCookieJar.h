#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <vector>

// The cookies of one step of the institutional sign-in. Cookies are kept in the order they first
// arrived and go only with requests whose host and path they match (RFC 6265): the identity
// provider's cookies never reach another host.
class StepCookieJar {
public:
    // Stores every Set-Cookie line of an answer from url. A line the cookie parser rejects is
    // split by hand (the text before ";", name before "=", value after it); a line without any
    // "=" throws a BackendError.
    void storeFrom(const QUrl& url, const QList<QByteArray>& setCookieLines);
    // The "cookie" header for a request to url: name=value pairs joined by "; ", in jar order.
    QByteArray headerFor(const QUrl& url) const;
    int size() const { return static_cast<int>(m_cookies.size()); }

    // The name=value pairs of a Set-Cookie text (several lines joined by ", " or by line feeds),
    // joined by "; ", without attributes.
    static QByteArray pairsOf(const QString& setCookieText);

private:
    struct Cookie {
        QByteArray name;
        QByteArray value;
        QString domain;
        bool hostOnly = true;
        QString path;
        bool secure = false;
    };
    std::vector<Cookie> m_cookies;
};
