#pragma once

#include "AnalyticsSample.h"
#include "HttpDoubleServer.h"
#include "IdentityProviderDouble.h"
#include "SampleCatalogue.h"

#include <QDateTime>
#include <QHash>
#include <QMap>

#include <functional>
#include <memory>

class BackendRoutes;

// A local stand-in for the catalogue and account backend: every path of the backend client, with
// state (favourites, reading lists, reviews, ratings, downloads, accounts), a record of every
// request, and answers that tests can replace (a status, a malformed body, a stall, a dropped or
// reset connection). It starts an identity-provider double beside it. Its paths are answered by a
// table of routes, filled by area (accounts, catalogue, collections, annotations, activity, shell,
// insights).
class BackendDouble : public QObject {
    Q_OBJECT
public:
    struct User {
        int id = 0;
        QString email;
        QString name;
        QString password;
        QString phone;
        QString identity;
        QString credential;
        bool institutional = false;
        QString idpUserId;
        QString idpPassword;
        QStringList readingListNames;
    };

    struct Annotation {
        int id = 0;
        int owner = 0;
        QString motivation; // bookmarking, describing, assessing, commenting
        QString value;      // rdf:value
        QString category;   // curation:category
        QList<int> targets;
        QDateTime created;
    };

    struct Download {
        int id = 0;
        int owner = 0;
        int itemId = 0;
        QDateTime created;
    };

    explicit BackendDouble(QObject* parent = nullptr);
    ~BackendDouble() override;

    bool start(quint16 backendPort = 0, quint16 idpPort = 0);
    QUrl origin() const { return m_server->origin(); }
    QUrl apiRoot() const; // "http://127.0.0.1:<port>/api/"
    std::string base() const { return origin().toString().toStdString(); }
    IdentityProviderDouble* idp() const { return m_idp; }
    HttpDoubleServer* server() const { return m_server; }

    const QList<RecordedRequest>& requests() const { return m_server->requests(); }
    RecordedRequest lastRequest() const {
        return requests().isEmpty() ? RecordedRequest() : requests().last();
    }
    int requestCount() const { return requests().size(); }
    void clearRequests() { m_server->clearRequests(); }

    // Requests whose path below "/api/" starts with the prefix (and of that method, when one is
    // given) get this answer (times < 0: always).
    void setOverride(const QString& apiPathPrefix, const DoubleAnswer& answer, int times = -1,
                     const QByteArray& method = {});
    void clearOverrides() { m_overrides.clear(); }

    // The routes below "/api/"; a route added here for a method and pattern replaces the area's.
    BackendRoutes& routes() { return *m_routes; }

    // State.
    SampleCatalogue catalogue;
    QList<User> users;
    QList<Annotation> annotations;
    QList<Download> downloads;
    QList<int> groupItems;       // the university books; empty means the backend knows none
    QList<int> recommendedItems; // the "data" of the recommendations
    QList<nlohmann::ordered_json> activities;
    QString signUpToken;         // the access token the registration requires
    QString lastResetCode;       // code e-mailed by the last reset request
    QString lastEmailChangeCode; // code e-mailed by the last e-mail change
    QString pendingEmail;
    QString latestWindowsVersion = QStringLiteral("3.1.40"); // "get-build-version/windows"
    // The text of every summary answer; when empty, each item gets one generated in its language.
    QString summaryText;
    // The summary answer of a particular item, ahead of the two above.
    QHash<int, QString> itemSummaries;
    // The group's members and their login sessions, for the insight requests of the statistics view.
    AnalyticsSample analytics = AnalyticsSample::generate(AnalyticsSample::testDay());
    // When the records added here are stamped from, each a second after the one before: a fixed
    // time in tests; demo-backend starts from its own start.
    QDateTime stampBase = QDateTime(AnalyticsSample::testDay(), QTime(9, 0), Qt::UTC);
    // Receives the e-mails the backend would send (the codes of a reset or an e-mail change).
    std::function<void(const QString& to, const QString& text)> mailbox;
    // Files under /files/ (covers, PDFs); without it the double answers small placeholder bytes.
    std::function<QByteArray(const QString& path, QByteArray* contentType)> mediaProvider;
    // Sign-in exchanges under way: backend session cookie value → e-mail, SAML ticket → e-mail.
    QMap<QString, QString> sessions;
    QMap<QString, QString> samlTickets;

    User* userByKeys(const RecordedRequest& request);
    User* userByEmail(const QString& email);
    User* userById(int id);
    int addAnnotation(int owner, const QString& motivation, const QString& value, const QString& category,
                      QList<int> targets);
    int addDownload(int owner, int itemId);
    // A fresh id for a record, a session or a code.
    int nextId() { return ++m_nextId; }
    // The catalogue items of the ids, in order, as the "items" resource gives them (unknown ids left out).
    nlohmann::ordered_json itemsJson(const QList<int>& ids) const;

    static const User& demoAccount();
    static const User& institutionalAccount();
    // The backend's answer to a missing or unknown key pair.
    static DoubleAnswer forbidden();

private:
    DoubleAnswer handle(const RecordedRequest& request);

    struct Override {
        QString prefix;
        DoubleAnswer answer;
        int times;
        QByteArray method; // empty: any
    };
    HttpDoubleServer* m_server;
    IdentityProviderDouble* m_idp;
    std::unique_ptr<BackendRoutes> m_routes;
    QList<Override> m_overrides;
    int m_nextId = 5000;
};
