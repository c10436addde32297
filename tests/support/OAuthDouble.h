#pragma once

#include "HttpDoubleServer.h"

#include <QMap>
#include <QStringList>

#include <functional>

// A local stand-in for the OAuth authorisation server of the analytics sign-in: the authorisation
// page (GET "/o/oauth2/auth") and the token endpoint (POST "/token"), with the checks of the code
// flow with PKCE: the client, the redirect address, a code used once, and the verifier that matches
// the challenge. A public client sends no secret; one that does is refused.
class OAuthDouble : public QObject {
    Q_OBJECT
public:
    enum class Page {
        Approve,     // redirects back at once with a code, as after the user's consent
        Deny,        // redirects back with error=access_denied
        Error,       // redirects back with error=server_error
        ConsentPage, // shows a page with "Allow" and "Deny" links (demo runs)
    };
    enum class Token {
        Issue,      // a new access token
        Refuse,     // 400 invalid_grant
        EmptyToken, // 200 with an empty access token
        NoToken,    // 200 without an access token
    };

    explicit OAuthDouble(QObject* parent = nullptr);

    bool listen(quint16 port = 0);
    QUrl origin() const { return m_server->origin(); }
    QUrl authorizationUrl() const;
    QUrl tokenUrl() const;
    const QList<RecordedRequest>& requests() const { return m_server->requests(); }
    HttpDoubleServer* server() const { return m_server; }

    QString clientId = QStringLiteral("tdl-desktop-client");
    QString scope = QStringLiteral("https://www.googleapis.com/auth/analytics.readonly");
    Page page = Page::Approve;
    Token token = Token::Issue;
    QStringList issuedTokens;
    // Told about each token issued (the report double accepts it).
    std::function<void(const QString& token)> onTokenIssued;
    // Why the last token request was refused ("" when none was).
    QString lastRefusal;

private:
    DoubleAnswer handle(const RecordedRequest& request);
    DoubleAnswer authorize(const RecordedRequest& request);
    DoubleAnswer redirectBack(const QUrlQuery& query, bool approve);
    DoubleAnswer exchange(const RecordedRequest& request);

    struct Grant {
        QString redirectUri;
        QString challenge;
    };
    HttpDoubleServer* m_server;
    QMap<QString, Grant> m_codes;
    int m_next = 0;
};
