/*
 * Builds the backend double from one HTTP double server, whose every request goes through handle,
 * an identity-provider double, and a route table that each area's add call fills in the
 * constructor. handle serves /files/ from mediaProvider, then tries the test overrides in the
 * order they were set, then the route table, and otherwise falls back to a 404 or a 403. Route
 * handlers read and change the shared state (users, annotations, downloads, the id counter)
 * through the public members. start must run first, because origin, apiRoot and the identity
 * provider's form action all need the ports the servers get when they listen.
 */
#include "BackendDouble.h"

#include "BackendRoutes.h"
#include "backend/AccountRoutes.h"
#include "backend/ActivityRoutes.h"
#include "backend/AnnotationRoutes.h"
#include "backend/CatalogueRoutes.h"
#include "backend/CollectionRoutes.h"
#include "backend/InsightRoutes.h"
#include "backend/ShellRoutes.h"

using Json = nlohmann::ordered_json;

// A function-local static built once on first use. The constructor copies it into users, so a
// route that changes a user's fields changes that copy and not this record.
const BackendDouble::User& BackendDouble::demoAccount() {
    static const User user{7,
                           QStringLiteral("demo@tamsel.example"),
                           QStringLiteral("Demo Reader"),
                           QStringLiteral("DemoPass123"),
                           QStringLiteral("+221770000007"),
                           QStringLiteral("demoIdentity7"),
                           QStringLiteral("demoCredential7Secret"),
                           false,
                           {},
                           {},
                           {QStringLiteral("Exam revision"), QStringLiteral("Holiday reading")}};
    return user;
}

// The institutional user has no password or phone. It signs in at the identity provider with
// idpUserId and idpPassword, which start registers there.
const BackendDouble::User& BackendDouble::institutionalAccount() {
    static const User user{8,
                           QStringLiteral("reader@university.example"),
                           QStringLiteral("University Reader"),
                           {},
                           {},
                           QStringLiteral("uniIdentity8"),
                           QStringLiteral("uniCredential8Secret"),
                           true,
                           QStringLiteral("reader8"),
                           QStringLiteral("IdpPass!8"),
                           {}};
    return user;
}

// The server's handler captures this and calls handle. The route areas are added in a fixed order,
// and a later route for the same method and pattern replaces an earlier one.
BackendDouble::BackendDouble(QObject* parent)
    : QObject(parent),
      m_server(new HttpDoubleServer(
          QStringLiteral("backend"), [this](const RecordedRequest& r) { return handle(r); }, this)),
      m_idp(new IdentityProviderDouble(this)), m_routes(std::make_unique<BackendRoutes>(*this)) {
    users = {demoAccount(), institutionalAccount()};
    AccountRoutes::add(*m_routes);
    CatalogueRoutes::add(*m_routes);
    CollectionRoutes::add(*m_routes);
    AnnotationRoutes::add(*m_routes);
    ActivityRoutes::add(*m_routes);
    ShellRoutes::add(*m_routes);
    InsightRoutes::add(*m_routes);
    signUpToken = QStringLiteral("Tq7Lm2Xv9Rb4Nc8Kp3Wz6Hd1Fs5Gy0");
    // These are catalogue ids; itemsJson leaves out any id the catalogue does not hold.
    groupItems = {101, 102, 104};
    recommendedItems = {105, 107, 111};
}

BackendDouble::~BackendDouble() = default;

// Port 0 lets the system pick a free port for each server. The form action can only be set after
// listen, once origin carries the real port; it sends the identity provider's form back to this
// backend's SAML path.
bool BackendDouble::start(quint16 backendPort, quint16 idpPort) {
    if (!m_server->listen(backendPort) || !m_idp->listen(idpPort))
        return false;
    m_idp->formAction = origin().toString() + QStringLiteral("/api/saml/acs");
    const User& uni = institutionalAccount();
    m_idp->addAccount(uni.idpUserId, uni.idpPassword, uni.email);
    return true;
}

QUrl BackendDouble::apiRoot() const {
    return QUrl(origin().toString() + QStringLiteral("/api/"));
}

// Overrides are appended, and handle takes the first one that matches. An earlier override with an
// overlapping prefix therefore shadows a later one until its count runs out.
void BackendDouble::setOverride(const QString& apiPathPrefix, const DoubleAnswer& answer, int times,
                                const QByteArray& method) {
    m_overrides.append(Override{apiPathPrefix, answer, times, method});
}

// Both keys come from the query string. An empty or missing identity finds no one, even a user
// whose identity is empty, and the credential must match exactly.
BackendDouble::User* BackendDouble::userByKeys(const RecordedRequest& request) {
    const QString identity = request.queryValue(QStringLiteral("key_identity"));
    const QString credential = request.queryValue(QStringLiteral("key_credential"));
    for (User& user : users)
        if (!identity.isEmpty() && user.identity == identity && user.credential == credential)
            return &user;
    return nullptr;
}

// E-mails are compared without regard to case, and the first match in users is returned.
BackendDouble::User* BackendDouble::userByEmail(const QString& email) {
    for (User& user : users)
        if (user.email.compare(email, Qt::CaseInsensitive) == 0)
            return &user;
    return nullptr;
}

BackendDouble::User* BackendDouble::userById(int id) {
    for (User& user : users)
        if (user.id == id)
            return &user;
    return nullptr;
}

// The braced list is evaluated left to right, so the stamp uses the id just taken. If no id was
// taken before, the first record gets id 5001 and a time 5001 seconds after stampBase.
int BackendDouble::addAnnotation(int owner, const QString& motivation, const QString& value,
                                 const QString& category, QList<int> targets) {
    Annotation annotation{
        ++m_nextId, owner, motivation, value, category, std::move(targets), stampBase.addSecs(m_nextId)};
    annotations.append(annotation);
    return annotation.id;
}

// Takes its id from the same counter as annotations and nextId, so ids never repeat across kinds.
// The returned m_nextId is the id just stored.
int BackendDouble::addDownload(int owner, int itemId) {
    downloads.append(Download{++m_nextId, owner, itemId, stampBase.addSecs(m_nextId)});
    return m_nextId;
}

// Keeps the order of ids. Each item's links are built on this double's origin.
Json BackendDouble::itemsJson(const QList<int>& ids) const {
    Json list = Json::array();
    for (int id : ids)
        if (const SampleItem* item = catalogue.find(id))
            list.push_back(SampleCatalogue::itemJson(*item, origin().toString()));
    return list;
}

DoubleAnswer BackendDouble::forbidden() {
    return DoubleAnswer::json(403, R"({"errors":{"error":"Permission denied for the current user."}})");
}

// The order matters: files first, then paths outside /api/, then overrides, then routes. An
// override therefore wins over any route.
DoubleAnswer BackendDouble::handle(const RecordedRequest& request) {
    const QString rawPath = QString::fromLatin1(request.path);
    // The content type is guessed from the extension, and mediaProvider may change it. If the
    // provider returns empty bytes, the answer is 404.
    if (rawPath.startsWith(QLatin1String("/files/"))) {
        QByteArray contentType = rawPath.endsWith(QLatin1String(".pdf")) ? "application/pdf" : "image/jpeg";
        QByteArray bytes =
            mediaProvider ? mediaProvider(rawPath, &contentType) : QByteArray("%PDF-1.4 placeholder");
        if (bytes.isEmpty())
            return DoubleAnswer::text(404, "text/plain", "not found");
        return DoubleAnswer::text(200, contentType, bytes);
    }
    if (!rawPath.startsWith(QLatin1String("/api/")))
        return DoubleAnswer::text(404, "text/plain", "not found");
    // Strips "/api/" so that override prefixes are compared below it. For example, "/api/items/3"
    // becomes "items/3".
    const QString path = rawPath.mid(5);
    for (auto it = m_overrides.begin(); it != m_overrides.end(); ++it) {
        if (!path.startsWith(it->prefix) || (!it->method.isEmpty() && request.method != it->method))
            continue;
        // The answer is copied before the erase, because erasing invalidates the iterator. The
        // loop returns straight after, so the iterator is never used again.
        const DoubleAnswer answer = it->answer;
        // Only a positive count is decremented. With times 2, the first match leaves 1 and the
        // second removes the override. A count of zero or below keeps answering every time.
        if (it->times > 0 && --it->times == 0)
            m_overrides.erase(it);
        return answer;
    }
    // pathSegments gives ["api", "items", "3"], and mid(1) drops "api" so that route patterns
    // start below it.
    if (std::optional<DoubleAnswer> answer = m_routes->answer(request, request.pathSegments().mid(1)))
        return *answer;
    // A path the backend does not know: without a known key pair it refuses before it looks.
    return userByKeys(request) ? DoubleAnswer::json(404, R"({"errors":{"error":"Not found"}})") : forbidden();
}
