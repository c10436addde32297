#pragma once

#include "HttpDoubleServer.h"

#include <QMap>

// The identity provider of an institution, as the institutional sign-in meets it: a start page
// reached through a chain of redirects that set cookies, the page with the "#langselector" that
// names the auth-state address, and the credential post (answered with 303 first) whose page holds
// the SAML form that posts back to the backend.
class IdentityProviderDouble : public QObject {
    Q_OBJECT
public:
    explicit IdentityProviderDouble(QObject* parent = nullptr);

    bool listen(quint16 port = 0);
    QUrl origin() const { return m_server->origin(); }
    QUrl startPage() const; // what the backend names as the institution's sign-in page
    QString authStateUrl() const;
    const QList<RecordedRequest>& requests() const { return m_server->requests(); }
    void clearRequests() { m_server->clearRequests(); }
    HttpDoubleServer* server() const { return m_server; }

    // Accounts of the institution: user id → password, and the backend user each stands for.
    void addAccount(const QString& userId, const QString& password, const QString& email);
    static QString emailOfSamlResponse(const QString& samlResponse);

    // Where the SAML form posts back (the backend's completion address).
    QString formAction;
    // Redirects before the page with the selector: startHops + 1 (three by default).
    int startHops = 2;
    // When set, the first credential post is redirected (303) here instead of to its own origin.
    QString credentialRedirectTarget;
    // The page with the selector marks no option as selected.
    bool noSelectedOption = false;
    // The page with the selector is sent deflate-compressed.
    bool compressPage = false;

private:
    DoubleAnswer handle(const RecordedRequest& request);

    HttpDoubleServer* m_server;
    struct Account {
        QString password;
        QString email;
    };
    QMap<QString, Account> m_accounts;
};
