/*
 * Registers the account endpoints of the backend double and implements each as a function from a
 * call to a canned answer. The handlers share state held on the BackendDouble: its users, the
 * sessions opened by the e-mail step, the SAML tickets, and the last reset and e-mail-change
 * codes. The institutional sign-in needs three calls in order. First, login without a password
 * opens a session cookie. Then saml/acs, given that cookie and the identity provider's response,
 * issues a ticket cookie. Finally, saml/complete trades the ticket for the key pair. The last
 * three routes are registered with key-pair access and read the signed-in user from the call.
 */
#include "AccountRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

#include <QUuid>

using namespace BackendJson;
using Call = BackendRoutes::Call;
using User = BackendDouble::User;

namespace {

// Reads one field of a multipart/form-data body: the text between the blank line after the field's
// name="..." marker and the next boundary line. A missing marker or header end gives an empty
// string; with no boundary after the field, the rest of the body is taken.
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

// The user resource as the backend gives it; the creation date, the "guest" role and the active
// flag are fixed.
Json userRecord(const BackendDouble& backend, const User& user) {
    Json json = resource(backend.base(), "users", user.id, "o:User");
    json["o:name"] = user.name.toStdString();
    json["o:email"] = user.email.toStdString();
    json["o:created"] = "2024-01-15T08:30:00+00:00";
    json["o:role"] = "guest";
    json["o:is_active"] = true;
    return json;
}

// The key pair the app signs its later requests with, together with a reference to the user.
Json sessionToken(const BackendDouble& backend, const User& user) {
    return Json{{"o:user", reference(backend.base(), "users", user.id)},
                {"key_identity", user.identity.toStdString()},
                {"key_credential", user.credential.toStdString()}};
}

// The e-mail step (no password): where the account signs in. The personal sign-in (with password):
// the key pair.
DoubleAnswer login(const Call& call) {
    BackendDouble& backend = call.backend;
    const RecordedRequest& request = call.request;
    const std::string base = backend.base();
    // Institutional accounts are refused here even with the right password; in the e-mail step
    // below, they are sent to the identity provider instead.
    User* user = backend.userByEmail(request.queryValue(QStringLiteral("email")));
    // The mere presence of a password key, even an empty one, selects the personal sign-in.
    if (request.hasQueryKey(QStringLiteral("password"))) {
        if (!user || user->institutional || user->password != request.queryValue(QStringLiteral("password")))
            return DoubleAnswer::json(401, R"({"status":"error","message":"Invalid credentials"})");
        Json answer{{"status", "success"}, {"data", {{"session_token", sessionToken(backend, *user)}}}};
        return DoubleAnswer::json(200, dump(answer));
    }
    if (!user)
        return DoubleAnswer::json(401, R"({"status":"error","message":"Unknown e-mail address"})");
    // Each e-mail step opens a new session, keyed by a random UUID and mapped to the e-mail;
    // nothing here removes sessions.
    const QString session = QUuid::createUuid().toString(QUuid::WithoutBraces);
    backend.sessions.insert(session, user->email);
    Json answer{{"status", "success"}};
    // An institutional account gets empty data addresses and the identity provider's start page as
    // the top-level url. Other accounts get the backend's own login and API addresses and null
    // top-level keys.
    if (user->institutional) {
        answer["data"] = Json{{"url", ""}, {"api_url", ""}, {"accept_terms_url", base + "/terms"}};
        answer["@deprecated"] = "use the identity provider";
        answer["url"] = backend.idp()->startPage().toString().toStdString();
    } else {
        answer["data"] =
            Json{{"url", base + "/login"}, {"api_url", base + "/api"}, {"accept_terms_url", base + "/terms"}};
        answer["@deprecated"] = nullptr;
        answer["url"] = nullptr;
    }
    DoubleAnswer reply = DoubleAnswer::json(200, dump(answer));
    // Two Set-Cookie headers are sent; samlPostBack later looks for tamsel_session=<id> in the
    // cookie header.
    reply.withHeader("Set-Cookie",
                     ("tamsel_session=" + session + "; Path=/; HttpOnly; SameSite=Lax").toLatin1());
    reply.withHeader("Set-Cookie", "tamsel_lb=node-2; Path=/");
    return reply;
}

// The identity provider's form posts back here with the session cookie of the e-mail step.
DoubleAnswer samlPostBack(const Call& call) {
    BackendDouble& backend = call.backend;
    const QByteArray cookie = call.request.header("cookie");
    bool session = false;
    // Any known session id found anywhere in the cookie header counts. The e-mail that opened the
    // session is not compared with the e-mail of the SAML response.
    for (auto it = backend.sessions.constBegin(); it != backend.sessions.constEnd(); ++it)
        if (cookie.contains(("tamsel_session=" + it.key()).toLatin1()))
            session = true;
    const QByteArray& body = call.request.body;
    // The e-mail comes from the SAMLResponse field, as the identity provider double reads it;
    // RelayState only has to be non-empty.
    const QString email = IdentityProviderDouble::emailOfSamlResponse(multipartField(body, "SAMLResponse"));
    if (!session || email.isEmpty() || multipartField(body, "RelayState").isEmpty())
        return DoubleAnswer::json(403, R"({"status":"error","message":"Invalid SAML exchange"})");
    // The ticket is 32 hex digits, since Id128 has no braces or dashes. It maps to the e-mail and
    // is sent in a cookie scoped to /api, while the redirect sends the client on to saml/complete.
    const QString ticket = QUuid::createUuid().toString(QUuid::Id128);
    backend.samlTickets.insert(ticket, email);
    DoubleAnswer reply = DoubleAnswer::redirect(
        302, (backend.origin().toString() + QStringLiteral("/api/saml/complete")).toLatin1());
    reply.withHeader("Set-Cookie", ("saml_ticket=" + ticket + "; Path=/api; HttpOnly").toLatin1());
    return reply;
}

DoubleAnswer samlComplete(const Call& call) {
    BackendDouble& backend = call.backend;
    const QByteArray cookie = call.request.header("cookie");
    // The ticket cookie has to come first in the header, and everything after its 12-character
    // "saml_ticket=" prefix is taken as the ticket.
    if (!cookie.startsWith("saml_ticket="))
        return DoubleAnswer::json(403, R"({"status":"error"})");
    // take removes the ticket, so each ticket works only once; an unknown ticket yields an empty
    // e-mail.
    const QString email = backend.samlTickets.take(QString::fromLatin1(cookie.mid(12)));
    User* user = backend.userByEmail(email);
    if (!user)
        return DoubleAnswer::json(403, R"({"status":"error"})");
    // The key pair is given twice, once under data and once at the top level.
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

DoubleAnswer signUp(const Call& call) {
    BackendDouble& backend = call.backend;
    const RecordedRequest& request = call.request;
    // Registration is a GET that carries every field in the query, guarded by the double's sign-up
    // token.
    if (request.queryValue(QStringLiteral("auth")) != backend.signUpToken)
        return DoubleAnswer::json(403, R"({"status":"error","message":"Bad access token"})");
    const QString email = request.queryValue(QStringLiteral("email"));
    if (backend.userByEmail(email))
        return DoubleAnswer::json(409, R"({"status":"error","message":"Email already registered"})");
    User user;
    // The new key pair derives from the new id; for example, id 57 gives newIdentity57 and
    // newCredential57Secret.
    user.id = backend.nextId();
    user.email = email;
    user.name = request.queryValue(QStringLiteral("username"));
    user.password = request.queryValue(QStringLiteral("password"));
    user.phone = request.queryValue(QStringLiteral("phone"));
    user.identity = QStringLiteral("newIdentity%1").arg(user.id);
    user.credential = QStringLiteral("newCredential%1Secret").arg(user.id);
    backend.users.append(user);
    Json answer{
        {"status", "success"},
        {"data", {{"user", userRecord(backend, user)}, {"session_token", sessionToken(backend, user)}}}};
    return DoubleAnswer::json(200, dump(answer));
}

// Both steps of the reset: the e-mail alone asks for a code, with "token" it sets the new password.
DoubleAnswer forgotPassword(const Call& call) {
    BackendDouble& backend = call.backend;
    const std::optional<Json> body = parseObject(call.request.body);
    if (!body || !body->contains("email"))
        return DoubleAnswer::json(400, R"({"status":"error","message":"Bad request"})");
    User* user = backend.userByEmail(QString::fromStdString((*body)["email"].get<std::string>()));
    if (!user)
        return DoubleAnswer::json(404, R"({"status":"error","message":"No such account"})");
    if (!body->contains("token")) {
        // Eight digits, as the code screen expects.
        backend.lastResetCode = QString::number(10000000 + backend.nextId() % 90000000);
        // The mailbox callback is optional; without it, the code is only kept in lastResetCode for
        // the test to read.
        if (backend.mailbox)
            backend.mailbox(user->email,
                            QStringLiteral("Your password reset code: ") + backend.lastResetCode);
        return DoubleAnswer::json(200, R"({"status":"success","message":"A code was sent by e-mail"})");
    }
    // One code is held for the whole double, so only the most recently requested one works, for
    // whichever account asks. The emptiness check keeps an empty token from matching when no code
    // is pending, and the code is cleared on success.
    if (QString::fromStdString((*body)["token"].get<std::string>()) != backend.lastResetCode ||
        backend.lastResetCode.isEmpty())
        return DoubleAnswer::json(400, R"({"status":"error","message":"Invalid code"})");
    // When the password key is missing, the new password is empty.
    user->password = QString::fromStdString((*body).value("password", std::string()));
    backend.lastResetCode.clear();
    return DoubleAnswer::json(200, R"({"status":"success","message":"Password changed"})");
}

DoubleAnswer userRecordOfKeys(const Call& call) {
    return DoubleAnswer::json(200, dump(userRecord(call.backend, *call.user)));
}

// The account record with its settings, which hold the names of the reading lists.
DoubleAnswer accountWithSettings(const Call& call) {
    // Registered with key-pair access, like userRecordOfKeys and updateAccount, and reads the
    // signed-in user from call.user.
    Json record = userRecord(call.backend, *call.user);
    Json names = Json::array();
    for (const QString& name : call.user->readingListNames)
        names.push_back(name.toStdString());
    // The reading-list names go into userprofile_categories in the user's order; the locale is
    // fixed.
    record["o:setting"] = Json{{"locale", "en_US"}, {"userprofile_categories", names}};
    return DoubleAnswer::json(200, dump(record));
}

// One of three updates, told apart by the body: a new e-mail (a code is mailed), the code that
// confirms it, or a password change.
DoubleAnswer updateAccount(const Call& call) {
    BackendDouble& backend = call.backend;
    User* user = call.user;
    const std::optional<Json> body = parseObject(call.request.body);
    if (!body)
        return DoubleAnswer::json(400, R"({"status":"error","message":"Bad request","code":400})");
    if (body->contains("email")) {
        const QString email = QString::fromStdString((*body)["email"].get<std::string>());
        // A taken e-mail answers HTTP 200, with the conflict only in the body's code 409. All
        // outcomes of this route answer 200 except a bad body, a wrong password and an empty
        // update.
        if (backend.userByEmail(email))
            return DoubleAnswer::json(200, R"({"status":"error","message":"Email already used","code":409})");
        // Only one pending change is held for the whole double, so a new request replaces the
        // e-mail and code of the previous one.
        backend.pendingEmail = email;
        // A six-digit code for a non-negative id: 200000 plus a remainder below 700000, so between
        // 200000 and 899999.
        backend.lastEmailChangeCode = QString::number(200000 + backend.nextId() % 700000);
        if (backend.mailbox)
            backend.mailbox(email, QStringLiteral("Your verification code: ") + backend.lastEmailChangeCode);
        return DoubleAnswer::json(200, R"({"status":"success","message":"Code sent","code":200})");
    }
    if (body->contains("token")) {
        // On a match, the signed-in user takes the pending e-mail and the code is cleared;
        // pendingEmail itself stays set.
        if (QString::fromStdString((*body)["token"].get<std::string>()) != backend.lastEmailChangeCode)
            return DoubleAnswer::json(200, R"({"status":"error","message":"Invalid code","code":400})");
        user->email = backend.pendingEmail;
        backend.lastEmailChangeCode.clear();
        return DoubleAnswer::json(200, R"({"status":"success","message":"Email changed","code":200})");
    }
    if (body->contains("new_password")) {
        // The current password has to match, and a missing one compares as empty.
        if (QString::fromStdString(body->value("password", std::string())) != user->password)
            return DoubleAnswer::json(401, R"({"status":"error","data":[]})");
        user->password = QString::fromStdString((*body)["new_password"].get<std::string>());
        return DoubleAnswer::json(200, R"({"status":"success","data":[]})");
    }
    // Reached when the body has none of email, token or new_password. Because email is tested
    // first, a body with several of these keys is treated as an e-mail change.
    return DoubleAnswer::json(400, R"({"status":"error","message":"Nothing to change","code":400})");
}

} // namespace

void AccountRoutes::add(BackendRoutes& routes) {
    using Access = BackendRoutes::Access;
    // Routes added without an Access argument are the sign-in, SAML, sign-up and reset steps,
    // which the client calls before it has a key pair.
    routes.add("POST", QStringLiteral("login"), login);
    routes.add("POST", QStringLiteral("saml/acs"), samlPostBack);
    routes.add("GET", QStringLiteral("saml/complete"), samlComplete);
    routes.add("GET", QStringLiteral("register"), signUp);
    routes.add("POST", QStringLiteral("forgot-password"), forgotPassword);
    routes.add("GET", QStringLiteral("user/me"), userRecordOfKeys, Access::KeyPair);
    routes.add("GET", QStringLiteral("users/me"), accountWithSettings, Access::KeyPair);
    routes.add("PATCH", QStringLiteral("users/me"), updateAccount, Access::KeyPair);
}
