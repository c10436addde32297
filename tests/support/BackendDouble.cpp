#include "BackendDouble.h"

#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

using Json = nlohmann::ordered_json;

namespace {
QByteArray dump(const Json& json) {
    return QByteArray::fromStdString(json.dump());
}

DoubleAnswer forbidden() {
    return DoubleAnswer::json(403, R"({"errors":{"error":"Permission denied for the current user."}})");
}

Json valueList(const char* propertyLabel, int propertyId, const QString& value) {
    return Json::array({Json{{"type", "literal"},
                             {"property_id", propertyId},
                             {"property_label", propertyLabel},
                             {"is_public", true},
                             {"@value", value.toStdString()}}});
}

std::optional<Json> parseJson(const QByteArray& body) {
    try {
        return Json::parse(body.toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString multipartField(const QByteArray& body, const QByteArray& name) {
    const QByteArray marker = "name=\"" + name + "\"";
    const int at = body.indexOf(marker);
    if (at < 0)
        return {};
    const int start = body.indexOf("\r\n\r\n", at);
    if (start < 0)
        return {};
    const int end = body.indexOf("\r\n--", start + 4);
    return QString::fromUtf8(body.mid(start + 4, end - start - 4));
}

QString timestamp(const QDateTime& time) {
    return time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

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

BackendDouble::BackendDouble(QObject* parent)
    : QObject(parent),
      m_server(new HttpDoubleServer(
          QStringLiteral("backend"), [this](const RecordedRequest& r) { return handle(r); }, this)),
      m_idp(new IdentityProviderDouble(this)) {
    users = {demoAccount(), institutionalAccount()};
    signUpToken = QStringLiteral("Tq7Lm2Xv9Rb4Nc8Kp3Wz6Hd1Fs5Gy0");
    groupItems = {101, 102, 104};
    recommendedItems = {105, 107, 111};
}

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

void BackendDouble::setOverride(const QString& apiPathPrefix, const DoubleAnswer& answer, int times) {
    m_overrides.append(Override{apiPathPrefix, answer, times});
}

BackendDouble::User* BackendDouble::userByKeys(const RecordedRequest& request) {
    const QString identity = request.queryValue(QStringLiteral("key_identity"));
    const QString credential = request.queryValue(QStringLiteral("key_credential"));
    for (User& user : users)
        if (!identity.isEmpty() && user.identity == identity && user.credential == credential)
            return &user;
    return nullptr;
}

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

int BackendDouble::addAnnotation(int owner, const QString& motivation, const QString& value,
                                 const QString& category, QList<int> targets) {
    Annotation annotation{++m_nextId,
                          owner,
                          motivation,
                          value,
                          category,
                          std::move(targets),
                          QDateTime::currentDateTimeUtc().addSecs(m_nextId)};
    annotations.append(annotation);
    return annotation.id;
}

int BackendDouble::addDownload(int owner, int itemId) {
    downloads.append(Download{++m_nextId, owner, itemId, QDateTime::currentDateTimeUtc().addSecs(m_nextId)});
    return m_nextId;
}

Json BackendDouble::itemsJson(const QList<int>& ids) const {
    Json list = Json::array();
    for (int id : ids)
        if (const SampleItem* item = catalogue.find(id))
            list.push_back(SampleCatalogue::itemJson(*item, origin().toString()));
    return list;
}

Json BackendDouble::annotationJson(const Annotation& annotation) const {
    const std::string base = origin().toString().toStdString();
    Json json;
    json["@context"] = Json{{"oa", "http://www.w3.org/ns/anno.jsonld"}, {"o", base + "/api-context"}};
    json["@id"] = base + "/api/annotations/" + std::to_string(annotation.id);
    json["@type"] = "o:Annotation";
    json["o:id"] = annotation.id;
    json["o:is_public"] = true;
    json["o:owner"] =
        Json{{"@id", base + "/api/users/" + std::to_string(annotation.owner)}, {"o:id", annotation.owner}};
    json["o:resource_class"] = nullptr;
    json["o:resource_template"] = nullptr;
    json["o:thumbnail"] = nullptr;
    json["o:title"] = nullptr;
    json["thumbnail_display_urls"] = Json{{"large", nullptr}, {"medium", nullptr}, {"square", nullptr}};
    json["o:created"] = Json{{"@value", timestamp(annotation.created).toStdString()},
                             {"@type", "http://www.w3.org/2001/XMLSchema#dateTime"}};
    json["o:modified"] = nullptr;
    Json body{{"rdf:value", valueList("value", 186, annotation.value)}};
    if (annotation.motivation == QLatin1String("bookmarking") ||
        annotation.motivation == QLatin1String("describing"))
        body["curation:category"] = valueList("category", 500, annotation.category);
    if (annotation.motivation == QLatin1String("assessing"))
        body["dcterms:format"] =
            valueList("Format", 9, QStringLiteral("type: xs:positiveInteger, start: 1, end: 5"));
    json["oa:hasBody"] = Json::array({body});
    Json sources = Json::array();
    for (int id : annotation.targets) {
        const SampleItem* item = catalogue.find(id);
        sources.push_back(Json{{"type", "resource"},
                               {"property_id", 195},
                               {"property_label", "has source"},
                               {"is_public", true},
                               {"@id", base + "/api/items/" + std::to_string(id)},
                               {"value_resource_id", id},
                               {"value_resource_name", "items"},
                               {"url", nullptr},
                               {"display_title", item ? item->title.toStdString() : std::string()},
                               {"thumbnail_url", base + SampleCatalogue::coverPath(id).toStdString()},
                               {"thumbnail_title", "cover.jpg"},
                               {"thumbnail_type", "image/jpeg"}});
    }
    json["oa:hasTarget"] = Json::array({Json{{"oa:hasSource", sources}}});
    json["oa:motivatedBy"] = Json::array({Json{{"type", "customvocab:1"},
                                               {"property_id", 188},
                                               {"property_label", "motivated by"},
                                               {"is_public", true},
                                               {"@value", annotation.motivation.toStdString()}}});
    if (annotation.motivation == QLatin1String("bookmarking") ||
        annotation.motivation == QLatin1String("describing"))
        json["target_sources"] = itemsJson(annotation.targets);
    return json;
}

Json BackendDouble::downloadJson(const Download& download) const {
    const std::string base = origin().toString().toStdString();
    Json json;
    json["@context"] = base + "/api-context";
    json["@id"] = base + "/api/downloads/" + std::to_string(download.id);
    json["@type"] = "o-module-access:Download";
    json["o:id"] = download.id;
    json["o:status"] = "downloaded";
    if (const SampleItem* item = catalogue.find(download.itemId))
        json["o:resource"] = SampleCatalogue::itemJson(*item, origin().toString());
    json["o:owner"] =
        Json{{"@id", base + "/api/users/" + std::to_string(download.owner)}, {"o:id", download.owner}};
    json["o-module-access:expire"] = Json{{"@value", timestamp(download.created.addDays(30)).toStdString()},
                                          {"@type", "http://www.w3.org/2001/XMLSchema#dateTime"}};
    json["o-module-access:log"] = Json::array({Json{{"action", "download"},
                                                    {"date", timestamp(download.created).toStdString()},
                                                    {"user", std::to_string(download.owner)},
                                                    {"site", "tamsel"}}});
    json["o:created"] = Json{{"@value", timestamp(download.created).toStdString()},
                             {"@type", "http://www.w3.org/2001/XMLSchema#dateTime"}};
    json["o:modified"] = json["o:created"];
    return json;
}

Json BackendDouble::userRecord(const User& user) const {
    const std::string base = origin().toString().toStdString();
    Json json;
    json["@context"] = base + "/api-context";
    json["@id"] = base + "/api/users/" + std::to_string(user.id);
    json["@type"] = "o:User";
    json["o:id"] = user.id;
    json["o:name"] = user.name.toStdString();
    json["o:email"] = user.email.toStdString();
    json["o:created"] = "2024-01-15T08:30:00+00:00";
    json["o:role"] = "guest";
    json["o:is_active"] = true;
    return json;
}

DoubleAnswer BackendDouble::handle(const RecordedRequest& request) {
    const QString rawPath = QString::fromLatin1(request.path);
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
    const QString path = rawPath.mid(5);
    for (auto it = m_overrides.begin(); it != m_overrides.end(); ++it) {
        if (!path.startsWith(it->prefix))
            continue;
        const DoubleAnswer answer = it->answer;
        if (it->times > 0 && --it->times == 0)
            m_overrides.erase(it);
        return answer;
    }
    return handleApi(request, path);
}

DoubleAnswer BackendDouble::handleApi(const RecordedRequest& request, const QString& path) {
    const QStringList segments = request.pathSegments().mid(1); // below "api"
    const QString head = segments.value(0);
    const QByteArray& method = request.method;
    const std::string base = origin().toString().toStdString();

    if (head == QLatin1String("login") && method == "POST") {
        const QString email = request.queryValue(QStringLiteral("email"));
        User* user = userByEmail(email);
        if (request.hasQueryKey(QStringLiteral("password"))) {
            if (!user || user->institutional ||
                user->password != request.queryValue(QStringLiteral("password")))
                return DoubleAnswer::json(401, R"({"status":"error","message":"Invalid credentials"})");
            Json answer{{"status", "success"},
                        {"data",
                         {{"session_token",
                           {{"o:user",
                             {{"@id", base + "/api/users/" + std::to_string(user->id)}, {"o:id", user->id}}},
                            {"key_identity", user->identity.toStdString()},
                            {"key_credential", user->credential.toStdString()}}}}}};
            return DoubleAnswer::json(200, dump(answer));
        }
        if (!user)
            return DoubleAnswer::json(401, R"({"status":"error","message":"Unknown e-mail address"})");
        const QString session = QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_sessions.insert(session, user->email);
        Json answer{{"status", "success"}};
        if (user->institutional) {
            answer["data"] = Json{{"url", ""}, {"api_url", ""}, {"accept_terms_url", base + "/terms"}};
            answer["@deprecated"] = "use the identity provider";
            answer["url"] = m_idp->startPage().toString().toStdString();
        } else {
            answer["data"] = Json{
                {"url", base + "/login"}, {"api_url", base + "/api"}, {"accept_terms_url", base + "/terms"}};
            answer["@deprecated"] = nullptr;
            answer["url"] = nullptr;
        }
        DoubleAnswer reply = DoubleAnswer::json(200, dump(answer));
        reply.withHeader("Set-Cookie",
                         ("tamsel_session=" + session + "; Path=/; HttpOnly; SameSite=Lax").toLatin1());
        reply.withHeader("Set-Cookie", "tamsel_lb=node-2; Path=/");
        return reply;
    }

    if (head == QLatin1String("saml") && segments.value(1) == QLatin1String("acs") && method == "POST") {
        const QByteArray cookie = request.header("cookie");
        bool session = false;
        for (auto it = m_sessions.constBegin(); it != m_sessions.constEnd(); ++it)
            if (cookie.contains(("tamsel_session=" + it.key()).toLatin1()))
                session = true;
        const QString email =
            IdentityProviderDouble::emailOfSamlResponse(multipartField(request.body, "SAMLResponse"));
        if (!session || email.isEmpty() || multipartField(request.body, "RelayState").isEmpty())
            return DoubleAnswer::json(403, R"({"status":"error","message":"Invalid SAML exchange"})");
        const QString ticket = QUuid::createUuid().toString(QUuid::Id128);
        m_samlTickets.insert(ticket, email);
        DoubleAnswer reply = DoubleAnswer::redirect(
            302, (origin().toString() + QStringLiteral("/api/saml/complete")).toLatin1());
        reply.withHeader("Set-Cookie", ("saml_ticket=" + ticket + "; Path=/api; HttpOnly").toLatin1());
        return reply;
    }
    if (head == QLatin1String("saml") && segments.value(1) == QLatin1String("complete") && method == "GET") {
        const QByteArray cookie = request.header("cookie");
        if (!cookie.startsWith("saml_ticket="))
            return DoubleAnswer::json(403, R"({"status":"error"})");
        const QString email = m_samlTickets.take(QString::fromLatin1(cookie.mid(12)));
        User* user = userByEmail(email);
        if (!user)
            return DoubleAnswer::json(403, R"({"status":"error"})");
        Json answer{
            {"status", "success"},
            {"data",
             {{"identity", user->identity.toStdString()}, {"credential", user->credential.toStdString()}}},
            {"deprecated", "top-level keys"},
            {"user_id", user->id},
            {"identity", user->identity.toStdString()},
            {"credential", user->credential.toStdString()},
            {"email", user->email.toStdString()}};
        return DoubleAnswer::json(200, dump(answer));
    }

    if (head == QLatin1String("register") && method == "GET") {
        if (request.queryValue(QStringLiteral("auth")) != signUpToken)
            return DoubleAnswer::json(403, R"({"status":"error","message":"Bad access token"})");
        const QString email = request.queryValue(QStringLiteral("email"));
        if (userByEmail(email))
            return DoubleAnswer::json(409, R"({"status":"error","message":"Email already registered"})");
        User user;
        user.id = ++m_nextId;
        user.email = email;
        user.name = request.queryValue(QStringLiteral("username"));
        user.password = request.queryValue(QStringLiteral("password"));
        user.phone = request.queryValue(QStringLiteral("phone"));
        user.identity = QStringLiteral("newIdentity%1").arg(user.id);
        user.credential = QStringLiteral("newCredential%1Secret").arg(user.id);
        users.append(user);
        Json answer{
            {"status", "success"},
            {"data",
             {{"user", userRecord(user)},
              {"session_token",
               {{"o:user", {{"@id", base + "/api/users/" + std::to_string(user.id)}, {"o:id", user.id}}},
                {"key_identity", user.identity.toStdString()},
                {"key_credential", user.credential.toStdString()}}}}}};
        return DoubleAnswer::json(200, dump(answer));
    }

    if (head == QLatin1String("forgot-password") && method == "POST") {
        const std::optional<Json> body = parseJson(request.body);
        if (!body || !body->is_object() || !body->contains("email"))
            return DoubleAnswer::json(400, R"({"status":"error","message":"Bad request"})");
        User* user = userByEmail(QString::fromStdString((*body)["email"].get<std::string>()));
        if (!user)
            return DoubleAnswer::json(404, R"({"status":"error","message":"No such account"})");
        if (!body->contains("token")) {
            lastResetCode = QStringLiteral("%1").arg(100000 + m_nextId++ % 900000);
            if (mailbox)
                mailbox(user->email, QStringLiteral("Your password reset code: ") + lastResetCode);
            return DoubleAnswer::json(200, R"({"status":"success","message":"A code was sent by e-mail"})");
        }
        if (QString::fromStdString((*body)["token"].get<std::string>()) != lastResetCode ||
            lastResetCode.isEmpty())
            return DoubleAnswer::json(400, R"({"status":"error","message":"Invalid code"})");
        user->password = QString::fromStdString((*body).value("password", std::string()));
        lastResetCode.clear();
        return DoubleAnswer::json(200, R"({"status":"success","message":"Password changed"})");
    }

    // Everything below needs the key pair, except the paths that the backend leaves open.
    if (head == QLatin1String("student-activities") && method == "POST") {
        const std::optional<Json> body = parseJson(request.body);
        if (!body || !body->is_object())
            return DoubleAnswer::json(400, R"({"status":"error"})");
        activities.append(*body);
        return DoubleAnswer::json(200, R"({"status":"success","message":"Activity recorded"})");
    }
    if (head == QLatin1String("get-book-summary") && method == "GET") {
        if (!catalogue.find(segments.value(1).toInt()))
            return DoubleAnswer::json(404, R"({"status":false,"message":"No such book"})");
        Json answer{{"status", true}, {"data", {{"summary", summaryText.toStdString()}}}};
        return DoubleAnswer::json(200, dump(answer));
    }
    // The session heartbeat, the version check and the document access lookup of the application.
    if ((head == QLatin1String("student-insights") || head == QLatin1String("track-insights")) &&
        method == "POST") {
        const std::optional<Json> body = parseJson(request.body);
        if (!body || !body->is_object())
            return DoubleAnswer::json(400, R"({"status":"error"})");
        if (head == QLatin1String("student-insights"))
            return DoubleAnswer::json(200,
                                      dump(Json{{"insight_id", "session-" + std::to_string(++m_nextId)}}));
        return DoubleAnswer::json(
            200, dump(Json{{"last_login_check", true}, {"session_id", body->value("session_id", "")}}));
    }
    if (head == QLatin1String("get-build-version") && segments.value(1) == QLatin1String("windows") &&
        method == "GET")
        return DoubleAnswer::json(
            200,
            dump(Json{{"status", "success"}, {"data", {{"version", latestWindowsVersion.toStdString()}}}}));
    if (head == QLatin1String("access") && segments.value(1) == QLatin1String("server-key") &&
        method == "GET") {
        if (!userByKeys(request))
            return forbidden();
        const QString document = segments.value(2);
        return DoubleAnswer::json(
            200, dump(Json{{"status", "success"},
                           {"deprecated", nullptr},
                           {"location", base + "/files/original/" + document.toStdString() + ".pdf"}}));
    }
    if (head == QLatin1String("groups-by-user") && method == "GET") {
        if (!userById(segments.value(1).toInt()))
            return DoubleAnswer::json(404, R"({"errors":{"error":"No such user"}})");
        return DoubleAnswer::json(200, dump(itemsJson(groupItems)));
    }
    if (head == QLatin1String("delete-reading-list") && method == "GET") {
        User* user = userById(segments.value(1).toInt());
        const QString title = segments.value(3);
        if (!user || segments.value(2) != QLatin1String("literal") || segments.size() != 4)
            return DoubleAnswer::json(404, R"({"status":"error"})");
        user->readingListNames.removeAll(title);
        annotations.erase(std::remove_if(annotations.begin(), annotations.end(),
                                         [&](const Annotation& a) {
                                             return a.owner == user->id &&
                                                    a.motivation == QLatin1String("describing") &&
                                                    a.category == title;
                                         }),
                          annotations.end());
        return DoubleAnswer::json(200, R"({"status":"success","message":"Reading list deleted"})");
    }

    User* user = userByKeys(request);
    if (!user)
        return forbidden();

    if (head == QLatin1String("user") && segments.value(1) == QLatin1String("me") && method == "GET")
        return DoubleAnswer::json(200, dump(userRecord(*user)));
    if (head == QLatin1String("users") && segments.value(1) == QLatin1String("me")) {
        if (method == "GET") {
            Json record = userRecord(*user);
            Json names = Json::array();
            for (const QString& name : user->readingListNames)
                names.push_back(name.toStdString());
            record["o:setting"] = Json{{"locale", "en_US"}, {"userprofile_categories", names}};
            return DoubleAnswer::json(200, dump(record));
        }
        if (method == "PATCH") {
            const std::optional<Json> body = parseJson(request.body);
            if (!body || !body->is_object())
                return DoubleAnswer::json(400, R"({"status":"error","message":"Bad request","code":400})");
            if (body->contains("email")) {
                const QString email = QString::fromStdString((*body)["email"].get<std::string>());
                if (userByEmail(email))
                    return DoubleAnswer::json(
                        200, R"({"status":"error","message":"Email already used","code":409})");
                pendingEmail = email;
                lastEmailChangeCode = QStringLiteral("%1").arg(200000 + m_nextId++ % 700000);
                if (mailbox)
                    mailbox(email, QStringLiteral("Your verification code: ") + lastEmailChangeCode);
                return DoubleAnswer::json(200, R"({"status":"success","message":"Code sent","code":200})");
            }
            if (body->contains("token")) {
                if (QString::fromStdString((*body)["token"].get<std::string>()) != lastEmailChangeCode)
                    return DoubleAnswer::json(200,
                                              R"({"status":"error","message":"Invalid code","code":400})");
                user->email = pendingEmail;
                lastEmailChangeCode.clear();
                return DoubleAnswer::json(200,
                                          R"({"status":"success","message":"Email changed","code":200})");
            }
            if (body->contains("new_password")) {
                if (QString::fromStdString(body->value("password", std::string())) != user->password)
                    return DoubleAnswer::json(401, R"({"status":"error","data":[]})");
                user->password = QString::fromStdString((*body)["new_password"].get<std::string>());
                return DoubleAnswer::json(200, R"({"status":"success","data":[]})");
            }
            return DoubleAnswer::json(400, R"({"status":"error","message":"Nothing to change","code":400})");
        }
    }

    if (head == QLatin1String("items") && method == "GET") {
        QList<int> ids;
        const QString search = request.queryValue(QStringLiteral("search"));
        QString type = request.queryValue(QStringLiteral("property[0][text]"));
        const QString pubtype = request.queryValue(QStringLiteral("pubtype"));
        if (type.isEmpty() && !pubtype.isEmpty())
            type = pubtype == QLatin1String("articles") ? QStringLiteral("article") : pubtype;
        const bool topPick = request.queryValue(QStringLiteral("top-pick")) == QLatin1String("1");
        for (const SampleItem& item : catalogue.items()) {
            if (!search.isEmpty() && !item.title.contains(search, Qt::CaseInsensitive) &&
                !item.subject.contains(search, Qt::CaseInsensitive) &&
                !item.description.contains(search, Qt::CaseInsensitive))
                continue;
            if (!type.isEmpty() && item.type != type)
                continue;
            if (topPick && !item.topPick)
                continue;
            ids.append(item.id);
        }
        const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).isEmpty()
                                            ? 25
                                            : request.queryValue(QStringLiteral("per_page")).toInt());
        const int page = std::max(1, request.queryValue(QStringLiteral("page")).toInt());
        DoubleAnswer answer =
            DoubleAnswer::json(200, dump(itemsJson(ids.mid((page - 1) * perPage, perPage))));
        answer.withHeader("omeka-s-total-results", QByteArray::number(ids.size()));
        return answer;
    }

    if (head == QLatin1String("api-student-recommendations") && method == "GET") {
        if (segments.value(1).toInt() != user->id)
            return forbidden();
        Json answer{{"status", "success"}, {"data", itemsJson(recommendedItems)}};
        return DoubleAnswer::json(200, dump(answer));
    }

    if (head == QLatin1String("annotations")) {
        if (method == "GET") {
            const QString motivation = request.queryValue(QStringLiteral("motivation"));
            const QString owner = request.queryValue(QStringLiteral("owner_id"));
            const QString resource = request.queryValue(QStringLiteral("resource_id"));
            const QString category = request.queryValue(QStringLiteral("property[0][text]"));
            QList<Annotation> matching;
            for (const Annotation& a : annotations) {
                if (!motivation.isEmpty() && a.motivation != motivation)
                    continue;
                if (!owner.isEmpty() && QString::number(a.owner) != owner)
                    continue;
                if (!resource.isEmpty() && !a.targets.contains(resource.toInt()))
                    continue;
                if (request.hasQueryKey(QStringLiteral("property[0][text]")) && a.category != category)
                    continue;
                matching.append(a);
            }
            if (request.queryValue(QStringLiteral("sort_order")) == QLatin1String("desc"))
                std::reverse(matching.begin(), matching.end());
            Json list = Json::array();
            for (const Annotation& a : matching)
                list.push_back(annotationJson(a));
            return DoubleAnswer::json(200, dump(list));
        }
        if (method == "POST" && segments.size() == 1) {
            const std::optional<Json> body = parseJson(request.body);
            try {
                const Json& json = body.value();
                const QString motivation =
                    QString::fromStdString(json.at("oa:motivatedBy").at(0).at("@value").get<std::string>());
                const Json& bodyObject = json.at("oa:hasBody").at(0);
                const QString value =
                    QString::fromStdString(bodyObject.at("rdf:value").at(0).at("@value").get<std::string>());
                QString category;
                if (bodyObject.contains("curation:category"))
                    category = QString::fromStdString(
                        bodyObject["curation:category"].at(0).at("@value").get<std::string>());
                QList<int> targets;
                for (const Json& source : json.at("oa:hasTarget").at(0).at("oa:hasSource"))
                    targets.append(source.at("value_resource_id").get<int>());
                for (int id : targets)
                    if (!catalogue.find(id))
                        return DoubleAnswer::json(422, R"({"errors":{"oa:hasSource":"No such item"}})");
                const int id = addAnnotation(user->id, motivation, value, category, targets);
                if (motivation == QLatin1String("describing") && !user->readingListNames.contains(category))
                    user->readingListNames.append(category);
                for (const Annotation& a : annotations)
                    if (a.id == id)
                        return DoubleAnswer::json(200, dump(annotationJson(a)));
            } catch (const std::exception&) {
            }
            return DoubleAnswer::json(422, R"({"errors":{"error":"Invalid annotation"}})");
        }
        if (method == "DELETE" && segments.size() == 2) {
            const int id = segments.value(1).toInt();
            for (int i = 0; i < annotations.size(); ++i) {
                if (annotations[i].id == id && annotations[i].owner == user->id) {
                    const Json json = annotationJson(annotations[i]);
                    annotations.removeAt(i);
                    return DoubleAnswer::json(200, dump(json));
                }
            }
            return DoubleAnswer::json(404, R"({"errors":{"error":"Resource not found"}})");
        }
    }

    if (head == QLatin1String("downloads")) {
        if (method == "GET" && segments.size() == 1) {
            QList<Download> own;
            for (const Download& d : downloads)
                if (QString::number(d.owner) == request.queryValue(QStringLiteral("owner_id")))
                    own.append(d);
            std::sort(own.begin(), own.end(),
                      [](const Download& a, const Download& b) { return a.created > b.created; });
            const int perPage = std::max(1, request.queryValue(QStringLiteral("per_page")).toInt());
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            if (page < 1) // the backend counts pages from 1
                return DoubleAnswer::json(200, "[]");
            Json list = Json::array();
            for (const Download& d : own.mid((page - 1) * perPage, perPage))
                list.push_back(downloadJson(d));
            return DoubleAnswer::json(200, dump(list));
        }
        if (method == "DELETE" && segments.size() == 2) {
            const int id = segments.value(1).toInt();
            for (int i = 0; i < downloads.size(); ++i) {
                if (downloads[i].id == id && downloads[i].owner == user->id) {
                    downloads.removeAt(i);
                    return DoubleAnswer::json(200, "{}");
                }
            }
            return DoubleAnswer::json(404, R"({"errors":{"error":"Resource not found"}})");
        }
    }
    Q_UNUSED(path);
    return DoubleAnswer::json(404, R"({"errors":{"error":"Not found"}})");
}
