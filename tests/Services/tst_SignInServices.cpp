/*
 * Tests the sign-in services against a ServiceFixture's backend double and the identity-provider
 * double behind it. The personal road is the e-mail step and the B2C login. The institutional road
 * is the e-mail step, the auth-state redirects, the credential post and the SAML post-back, each
 * checked through the requests the doubles record. HtmlPage's reading of hostile pages is timed
 * both in the reading thread and in the UI thread. Post-backs that leave the backend's origin, or
 * get an unexpected status, must fail. init resets the doubles' requests, overrides and redirect
 * settings before each test, so one test's setup cannot reach the next.
 */
#include "Providers/LoginProvider.h"
#include "ServiceFixture.h"
#include "Services/B2CLoginService.h"
#include "Services/BackendError.h"
#include "Services/GetAuthStateServices.h"
#include "Services/HtmlPage.h"
#include "Services/PostUserNamePass.h"
#include "Services/SendSAMLResponseServices.h"
#include "Services/StepCookieJar.h"
#include "TestEnvironment.h"
#include "UiThreadStall.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

class SignInServicesTest : public QObject {
    Q_OBJECT
    ServiceFixture* f = nullptr;
    IdentityProviderDouble* idp() { return f->backend.idp(); }
    const BackendDouble::User& uni() { return BackendDouble::institutionalAccount(); }

    LoginProvider* login() { return f->providers.get<LoginProvider>(); }

    // A sign-in page with the selector and the form after what the prefix holds.
    static QByteArray hostilePage(const QByteArray& prefix) {
        // The prefix comes before the selector and the form, so whatever it does to the parser
        // happens before the parts the steps read; body and html are never closed.
        return "<html><body>" + prefix +
               "<select id=\"langselector\"><option value=\"fr\" selected>Fr</option></select>"
               "<form action=\"https://idp.example/acs\"><input name=\"SAMLResponse\" value=\"s\">"
               "</form>";
    }
    static HttpDoubleServer::Handler pageAnswer(const QByteArray& page) {
        // The page is captured by value, so the handler keeps its own copy after pageAnswer
        // returns.
        return [page](const RecordedRequest&) {
            return DoubleAnswer::text(200, "text/html; charset=utf-8", page);
        };
    }
    Outcome<LoginService::Result> emailStep(const QString& email) {
        return awaitTask(login()->checkUserAuthentication(email));
    }

private Q_SLOTS:
    void initTestCase() {
        f = new ServiceFixture;
        QVERIFY(f->start());
    }
    void cleanupTestCase() { delete f; }
    // Runs before each test function: two start hops, no credential redirect, and a form action
    // pointing at the backend's acs path so that post-backs reach the double.
    void init() {
        f->backend.clearRequests();
        f->backend.clearOverrides();
        idp()->clearRequests();
        idp()->startHops = 2;
        idp()->credentialRedirectTarget.clear();
        idp()->formAction = f->backend.origin().toString() + QStringLiteral("/api/saml/acs");
    }

    void emailStepOfAPersonalAccount() {
        auto* holder = f->providers.get<LoginProvider>();
        QSignalSpy spy(holder, &LoginProvider::notified);
        const auto result = emailStep(QStringLiteral("demo@tamsel.example"));
        QVERIFY(result);
        const RecordedRequest request = f->backend.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        // The e-mail goes into the query with @ percent-encoded, the body stays empty, and no
        // cookie is sent yet.
        QCOMPARE(request.target, QByteArray("/api/login?email=demo%40tamsel.example"));
        QVERIFY(request.body.isEmpty());
        QVERIFY(!request.hasHeader("cookie"));
        QCOMPARE(result->loginResponse.status.value_or(""), std::string("success"));
        QVERIFY(!result->loginResponse.data->apiUrl->empty());
        // Two Set-Cookie lines arrive as one text, joined by a comma.
        QVERIFY(result->cookies);
        QVERIFY(result->cookies->startsWith(QStringLiteral("tamsel_session=")));
        // At this stage the second cookie still carries its attributes, such as Path; only the
        // post-back strips them.
        QVERIFY(result->cookies->contains(QStringLiteral(", tamsel_lb=node-2; Path=/")));
        QCOMPARE(holder->_loginResponse->status, result->loginResponse.status);
        // The e-mail step stores the response in the provider without emitting notified.
        QCOMPARE(spy.count(), 0);
    }

    void emailStepAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("yields");
        // A 401 whose body is JSON of the expected shape still counts as an answer; only non-JSON
        // bodies or bodies of the wrong shape give no result.
        QTest::newRow("401 with JSON is an answer") << 401 << QByteArray(R"({"status":"error"})") << true;
        QTest::newRow("HTML page") << 200 << QByteArray("<html>maintenance</html>") << false;
        QTest::newRow("top level not an object") << 200 << QByteArray("[]") << false;
        QTest::newRow("status as a number") << 200 << QByteArray(R"({"status":1})") << false;
        QTest::newRow("data as a list") << 200 << QByteArray(R"({"status":"success","data":[]})") << false;
    }
    void emailStepAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, yields);
        auto* holder = f->providers.get<LoginProvider>();
        // Preset to "earlier" so the test can see whether a step replaced the stored response: a
        // failed step leaves it.
        holder->_loginResponse =
            LoginResponse{std::string("earlier"), std::nullopt, std::nullopt, std::nullopt};
        f->backend.setOverride(QStringLiteral("login"), DoubleAnswer::json(status, body));
        const auto result = emailStep(QStringLiteral("someone@example.org"));
        QCOMPARE(result.hasValue(), yields);
        if (yields) {
            QVERIFY(!result->cookies); // no Set-Cookie: present without a value
            QCOMPARE(holder->_loginResponse->status.value_or(""), std::string("error"));
        } else {
            QCOMPARE(holder->_loginResponse->status.value_or(""), std::string("earlier"));
        }
    }

    void credentialsArriveUnchanged() {
        // The e-mail and password hold +, &, =, # and spaces, which would change the query's
        // meaning if inserted raw; the double decodes them and compares.
        const QString email = QStringLiteral("a+b&c=d#e@example.org");
        const QString password = QStringLiteral("p&ss=w+rd #1");
        B2CLoginService service;
        const auto model = awaitTask(service.checkUserAuthentication(password, email));
        QVERIFY(model); // a refusal is still an answer
        const RecordedRequest request = f->backend.lastRequest();
        // Exactly the two keys, in this order, and nothing else in the query.
        QCOMPARE(request.queryKeys(), (QList<QByteArray>{"email", "password"}));
        QCOMPARE(request.queryValue(QStringLiteral("email")), email);
        QCOMPARE(request.queryValue(QStringLiteral("password")), password);
        QCOMPARE(model->status.value_or(""), std::string("error"));
    }

    void personalSignInYieldsTheKeyPair() {
        const auto& demo = BackendDouble::demoAccount();
        const auto model = awaitTask(login()->checkB2CUserAuthentication(demo.password, demo.email));
        QVERIFY(model);
        // The session token carries the demo identity and user id 7, and the provider keeps the
        // same model.
        QCOMPARE(QString::fromStdString(*model->data->sessionToken->keyIdentity), demo.identity);
        QCOMPARE(*model->data->sessionToken->oUser->oId, std::int64_t(7));
        QCOMPARE(f->providers.get<LoginProvider>()->_b2cLoginModel->status, model->status);
    }

    void institutionalExchangeEndToEnd() {
        // E-mail step: the backend names the identity provider's page and sets its session cookies.
        const auto step = emailStep(uni().email);
        QVERIFY(step);
        // value_or("x") makes a missing apiUrl fail this check, so the field must be present and
        // empty.
        QVERIFY(!step->loginResponse.data->apiUrl.value_or("x").size());
        const QString page = QString::fromStdString(*step->loginResponse.url);
        QCOMPARE(page, idp()->startPage().toString());

        // Auth-state step: three redirects, cookies carried from answer to request.
        GetAuthStateServices authState;
        const QString authStateUrl = awaitTask(authState.getGetAuthStateServices(page));
        QCOMPARE(authStateUrl, idp()->authStateUrl());
        const auto& pageRequests = idp()->requests();
        // Four requests: the start page and one per redirect, the last being /idp/page itself.
        QCOMPARE(pageRequests.size(), 4);
        QVERIFY(!pageRequests[0].hasHeader("cookie"));
        // The second request carries both cookies set by the first answer; the fourth carries all
        // three, in the order they were set.
        QCOMPARE(pageRequests[1].header("cookie"),
                 QByteArray("hop1=visited-1; SimpleSAMLSessionID=idp-session-1"));
        QCOMPARE(pageRequests[3].path, QByteArray("/idp/page"));
        QCOMPARE(pageRequests[3].header("cookie"),
                 QByteArray("hop1=visited-1; SimpleSAMLSessionID=idp-session-1; hop2=visited-2"));
        for (const RecordedRequest& r : pageRequests) {
            // The client announces its own list, which it also decodes; nothing is added by hand.
            const QList<QByteArray> codings = r.header("accept-encoding").split(',');
            // The header must list at least two codings, and each one must be gzip, deflate, br or
            // zstd.
            QVERIFY(codings.size() >= 2);
            for (const QByteArray& coding : codings)
                QVERIFY(QList<QByteArray>({"gzip", "deflate", "br", "zstd"}).contains(coding.trimmed()));
        }

        // Credential step: a 303 on the same origin gets the credentials once more; the jar is new.
        idp()->clearRequests();
        PostUserNamePass post;
        const QMap<QString, QString> form =
            awaitTask(post.postUsernameAndPassword(authStateUrl, uni().idpPassword, uni().idpUserId));
        // Two requests: the credential POST and the follow-up after the 303.
        QCOMPARE(idp()->requests().size(), 2);
        const RecordedRequest first = idp()->requests()[0];
        QCOMPARE(first.method, QByteArray("POST"));
        QVERIFY(!first.hasHeader("cookie")); // nothing of the auth-state step's jar
        QCOMPARE(first.queryValue(QStringLiteral("username")), uni().idpUserId);
        QCOMPARE(first.queryValue(QStringLiteral("password")), uni().idpPassword);
        // The follow-up repeats the password and carries the idp_auth cookie set by the first
        // answer.
        QCOMPARE(idp()->requests()[1].queryValue(QStringLiteral("password")), uni().idpPassword);
        QCOMPARE(idp()->requests()[1].header("cookie"), QByteArray("idp_auth=step-1"));
        QVERIFY(!form.value(QStringLiteral("SAMLResponse")).isEmpty());
        // RelayState and actionUrl are taken from the double's form unchanged.
        QCOMPARE(form.value(QStringLiteral("RelayState")), QStringLiteral("relay-tamsel-42"));
        QCOMPARE(form.value(QStringLiteral("actionUrl")), idp()->formAction);

        // Post-back: the backend's cookies as name=value pairs only, then the follow-up GET.
        f->backend.clearRequests();
        const auto model = awaitTask(login()->postSendSAMLResponse(
            form.value(QStringLiteral("actionUrl")), *step->cookies, form.value(QStringLiteral("RelayState")),
            form.value(QStringLiteral("SAMLResponse"))));
        QVERIFY(model);
        QCOMPARE(QString::fromStdString(*model->identity), uni().identity);
        QCOMPARE(QString::fromStdString(*model->credential), uni().credential);
        QCOMPARE(*model->userId, std::int64_t(8));
        QCOMPARE(f->providers.get<LoginProvider>()->_b2bSignInModel->userId, model->userId);
        // Two requests reached the backend: the post-back and the GET that follows its redirect.
        QCOMPARE(f->backend.requestCount(), 2);
        const RecordedRequest postBack = f->backend.requests()[0];
        QVERIFY(postBack.header("content-type").startsWith("multipart/form-data"));
        const QByteArray cookie = postBack.header("cookie");
        QVERIFY(cookie.startsWith("tamsel_session="));
        QVERIFY(cookie.endsWith("; tamsel_lb=node-2"));
        // Only name=value pairs are sent: "tamsel_session=…; Path=/, tamsel_lb=node-2; Path=/"
        // becomes "tamsel_session=…; tamsel_lb=node-2".
        QVERIFY(!cookie.contains("Path") && !cookie.contains("HttpOnly"));
        // The follow-up GET carries the saml_ticket cookie set by the post-back's answer.
        QVERIFY(f->backend.requests()[1].header("cookie").startsWith("saml_ticket="));
    }

    void aCompressedPageIsDecoded() {
        // The double sends the page compressed; the service must still find the same auth-state
        // address.
        idp()->compressPage = true;
        GetAuthStateServices authState;
        QCOMPARE(awaitTask(authState.getGetAuthStateServices(idp()->startPage().toString())),
                 idp()->authStateUrl());
        idp()->compressPage = false;
    }

    void aFourthRedirectIsNotFollowed() {
        // With three start hops, the answer to the fourth request is still a redirect; it is not
        // followed, so the result is empty after the same four requests.
        idp()->startHops = 3;
        GetAuthStateServices authState;
        QCOMPARE(awaitTask(authState.getGetAuthStateServices(idp()->startPage().toString())), QString());
        QCOMPARE(idp()->requests().size(), 4);
    }

    void noSelectedOptionYieldsNothing() {
        // When the selector has no selected option, the step yields an empty address.
        idp()->noSelectedOption = true;
        GetAuthStateServices authState;
        QCOMPARE(awaitTask(authState.getGetAuthStateServices(idp()->startPage().toString())), QString());
        idp()->noSelectedOption = false;
    }

    void unparsableAddressReachesTheCaller() {
        GetAuthStateServices authState;
        // An address that cannot be parsed reaches the caller as a BackendError thrown through
        // awaitTask, not as an empty result.
        QVERIFY_THROWS_EXCEPTION(BackendError,
                                 awaitTask(authState.getGetAuthStateServices(QStringLiteral("http://[bad"))));
    }

    void emptyAuthStateAddressGivesAnEmptyForm() {
        PostUserNamePass post;
        const auto form =
            awaitTask(post.postUsernameAndPassword(QString(), QStringLiteral("pw"), QStringLiteral("id")));
        QVERIFY(form.value(QStringLiteral("SAMLResponse")).isEmpty());
        // Even with an empty address the form has three keys, with SAMLResponse empty.
        QCOMPARE(form.size(), 3);
    }

    void crossOriginRedirectGetsNoCredentials() {
        // localhost is the same server but another origin than 127.0.0.1.
        idp()->credentialRedirectTarget =
            QStringLiteral("http://localhost:%1/idp/authstate?AuthState=x&checked=1")
                .arg(idp()->origin().port());
        PostUserNamePass post;
        const auto form = awaitTask(
            post.postUsernameAndPassword(idp()->authStateUrl(), uni().idpPassword, uni().idpUserId));
        QCOMPARE(idp()->requests().size(), 2);
        const RecordedRequest followed = idp()->requests()[1];
        // Credentials are sent again only within the same origin, so the followed request carries
        // neither key.
        QVERIFY(!followed.hasQueryKey(QStringLiteral("password")));
        QVERIFY(!followed.hasQueryKey(QStringLiteral("username")));
        QVERIFY(!followed.hasHeader("cookie")); // the 127.0.0.1 cookie stays with its host
        // The foreign page gives no form values.
        QVERIFY(form.value(QStringLiteral("SAMLResponse")).isEmpty());
    }

    // A page on the redirect chain can come from any origin: deep nesting is read in time, a page
    // beyond the size limit is not read at all.
    void hostilePagesEndInTheStepResult_data() {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<bool>("read");
        // 40 × 1024 repeats of the 5-byte "<div>" make 204800 bytes, within the limit, so the page
        // is read and the fields are found.
        QTest::newRow("200 KB of unclosed div") << QByteArray("<div>").repeated(40 * 1024) << true;
        QTest::newRow("beyond the size limit")
            << "<!--" + QByteArray(HtmlPage::maxPageBytes, 'x') + "-->" << false;
    }
    void hostilePagesEndInTheStepResult() {
        QFETCH(QByteArray, prefix);
        QFETCH(bool, read);
        // A separate server answers every request with the page, so the page comes from an origin
        // the doubles do not control.
        HttpDoubleServer server(QStringLiteral("hostile"), pageAnswer(hostilePage(prefix)));
        QVERIFY(server.listen());
        const QString url = server.origin().toString() + QStringLiteral("/page?AuthState=1");
        GetAuthStateServices authState;
        // "fr" is the value of the selected option in hostilePage's selector.
        QCOMPARE(awaitTask(authState.getGetAuthStateServices(url)), read ? QStringLiteral("fr") : QString());
        PostUserNamePass post;
        const auto form =
            awaitTask(post.postUsernameAndPassword(url, QStringLiteral("pw"), QStringLiteral("u")));
        QCOMPARE(form.value(QStringLiteral("actionUrl")),
                 read ? QStringLiteral("https://idp.example/acs") : QString());
        QCOMPARE(form.value(QStringLiteral("SAMLResponse")), read ? QStringLiteral("s") : QString());
    }

    // No page within the size limit holds up the window or takes long to read, whatever its shape:
    // each of these kept the parser busy for seconds. The window is timed in the UI thread's own
    // processor time between two turns of its event loop, the read in the reading thread's own
    // processor time, which neither a loaded machine nor a sanitized build stretches as it
    // stretches the clock.
    void noPageHoldsUpTheWindow_data() {
        QTest::addColumn<QByteArray>("prefix");
        QTest::addColumn<QString>("action"); // of the first form
        QByteArray attributes = "<div";
        // Builds one tag whose attributes a0, a1, … keep being added until it reaches at least
        // 250000 bytes.
        for (int i = 0; attributes.size() < 250 * 1000; ++i)
            attributes += " a" + QByteArray::number(i);
        QByteArray formatting;
        // Many unclosed <b> elements, then a stray </p> and plain text, for the row about
        // formatting elements to reopen.
        for (int i = 0; formatting.size() < 240 * 1000; ++i)
            formatting += "<b id=" + QByteArray::number(i) + ">x";
        const QString acs = QStringLiteral("https://idp.example/acs");
        QTest::newRow("deep nesting") << QByteArray("<div>").repeated(52000) << acs;
        QTest::newRow("many attributes") << attributes + '>' << acs;
        // The expected action is "f" because the prefix's forms come before hostilePage's form,
        // and only the first form is read.
        QTest::newRow("many forms") << QByteArray("<div><form action=f></form>").repeated(9000) << "f";
        QTest::newRow("formatting elements to reopen")
            << formatting + "</p>" + QByteArray("x").repeated(2000) << acs;
        QTest::newRow("blocks in a table") << "<table>" + QByteArray("<div>").repeated(50000) << acs;
        QTest::newRow("empty comments") << QByteArray("<!---->").repeated(36000) << acs;
        QTest::newRow("comments ended by --!>") << QByteArray("<!--x--!>").repeated(28000) << acs;
    }
    void noPageHoldsUpTheWindow() {
        QFETCH(QByteArray, prefix);
        QFETCH(QString, action);
        const QByteArray page = hostilePage(prefix);
        // Every row stays within the size limit, so unlike the "beyond the size limit" row the
        // page must be read in full.
        QVERIFY(page.size() <= HtmlPage::maxPageBytes);

        // The read itself: a page read in time linear in its length takes milliseconds, one read in
        // quadratic time seconds.
        const qint64 start = UiThreadStall::threadTimeNs();
        {
            // The page is built and destroyed inside the braces, so both are counted in the timed
            // span.
            const HtmlPage html(page);
            QCOMPARE(html.formAction(), action);
            QCOMPARE(html.selectedLanguageOption().value, std::optional<QString>(QStringLiteral("fr")));
        }
        // Thread time is in nanoseconds; dividing by 1'000'000 gives milliseconds.
        const qint64 readMs = (UiThreadStall::threadTimeNs() - start) / 1'000'000;
        QVERIFY2(readMs < 1000, qPrintable(QStringLiteral("the page took %1 ms to read").arg(readMs)));

        HttpDoubleServer server(QStringLiteral("hostile"), pageAnswer(page));
        QVERIFY(server.listen());
        const QString url = server.origin().toString() + QStringLiteral("/page?AuthState=1");
        // The stall meter is created before the two network steps, so the longest gap between
        // event loop turns covers both reads.
        UiThreadStall stall;
        GetAuthStateServices authState;
        QCOMPARE(awaitTask(authState.getGetAuthStateServices(url)), QStringLiteral("fr"));
        PostUserNamePass post;
        const auto form =
            awaitTask(post.postUsernameAndPassword(url, QStringLiteral("pw"), QStringLiteral("u")));
        QCOMPARE(form.value(QStringLiteral("actionUrl")), action);
        QCOMPARE(form.value(QStringLiteral("SAMLResponse")), QStringLiteral("s"));
        const qint64 longest = stall.longestMs();
        // No single gap between turns of the UI thread's event loop may reach 50 ms.
        QVERIFY2(longest < 50, qPrintable(QStringLiteral("the window stood still for %1 ms").arg(longest)));
    }

    // A page is flattened to what the reader looks at only when reading it as it stands would take
    // too long; either way the reader finds the same.
    void flatteningKeepsWhatTheReaderFinds_data() {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("selected"); // null: no selected option in the selector
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("saml");
        // The id is on the select itself, and the second option is the selected one.
        QTest::newRow("the selector is the select")
            << QByteArray("<select id=langselector><option value=a><option selected value=b></select>") << "b"
            << ""
            << "";
        QTest::newRow("the selector holds a form and a select")
            << QByteArray("<div id=\"langselector\" class=x><form action=\"/lang\"><select name=language>"
                          "<option value=\"https://idp/a?AuthState=1&amp;x=2\" selected=\"selected\">fr"
                          "</option></select></form></div>")
            << "https://idp/a?AuthState=1&x=2"
            << "/lang"
            << "";
        // A selected option outside the selector does not count, and the selector's own select has
        // none, so nothing is found.
        QTest::newRow("a selected option outside the selector")
            << QByteArray("<select><option selected value=a></select><div id=langselector><select>"
                          "<option value=b></select></div>")
            << QString() << ""
            << "";
        QTest::newRow("nested blocks inside the selector")
            << QByteArray("<div id=langselector><div><div></div></div><select><option selected value=x>"
                          "</select></div>")
            << "x"
            << ""
            << "";
        // The select comes after the selector has closed, so it is not inside the selector and
        // nothing is found.
        QTest::newRow("the selector closed before the select")
            << QByteArray("<div id=langselector><div></div></div><select><option selected value=x></select>")
            << QString() << ""
            << "";
        // The text area closes the select, so the selected option after it is not inside the
        // selector.
        QTest::newRow("a text area ends the select")
            << QByteArray("<select id=langselector><option value=a><textarea></textarea>"
                          "<option selected value=b></select>")
            << QString() << ""
            << "";
        // Markup inside script, comment, textarea and template is ignored; tags and attribute
        // names in capitals still match.
        QTest::newRow("markup in a script, a comment, a text area and a template")
            << QByteArray("<script>var s = '<form action=fake>';</script><!-- <input name=SAMLResponse "
                          "value=fake> --><textarea><input name=SAMLResponse value=fake></textarea>"
                          "<template><form action=t></form></template><FORM ACTION=\"real\">"
                          "<INPUT NAME=SAMLResponse VALUE=v></FORM>")
            << QString() << "real"
            << "v";
        // Only the first of two value attributes counts; a quoted value may hold " and >, and
        // &amp; is decoded to &.
        QTest::newRow("the first of two values, quotes and references")
            << QByteArray("<form action='q\"r>'><input name=SAMLResponse value=\"a&amp;b\" value=second>")
            << QString() << "q\"r>"
            << "a&b";
        // A form opened inside a table is still found along with its input.
        QTest::newRow("a form inside a table")
            << QByteArray("<table><form action=t1><tr><td><input name=SAMLResponse value=s></table>")
            << QString() << "t1"
            << "s";
    }
    void flatteningKeepsWhatTheReaderFinds() {
        QFETCH(QByteArray, page);
        QFETCH(QString, selected);
        QFETCH(QString, action);
        QFETCH(QString, saml);
        // Each row is read twice, from the page as it stands and from HtmlPage::flattened, with
        // the same expectations for both.
        for (const QByteArray& read : {page, HtmlPage::flattened(page)}) {
            const HtmlPage html(read);
            const HtmlPage::Option option = html.selectedLanguageOption();
            // A null selected string means no option was found, while an empty string would mean
            // an option with an empty value.
            QCOMPARE(option.found, !selected.isNull());
            if (option.found)
                QCOMPARE(option.value.value_or(QString()), selected);
            QCOMPARE(html.formAction(), action);
            QCOMPARE(html.inputValue(QStringLiteral("SAMLResponse")), saml);
        }
    }

    void postBackOffTheBackendFails_data() {
        QTest::addColumn<bool>("offAction");
        QTest::newRow("form action elsewhere") << true;
        QTest::newRow("follow-up location elsewhere") << false;
    }
    void postBackOffTheBackendFails() {
        QFETCH(bool, offAction);
        const auto step = emailStep(uni().email);
        QVERIFY(step);
        f->backend.clearRequests();
        // localhost on the backend's port is another origin than the backend's own address.
        const QString elsewhere =
            QStringLiteral("http://localhost:%1/api/saml/").arg(f->backend.origin().port());
        QString action = f->backend.origin().toString() + QStringLiteral("/api/saml/acs");
        if (offAction)
            action = elsewhere + QStringLiteral("acs");
        else
            f->backend.setOverride(
                QStringLiteral("saml/acs"),
                DoubleAnswer::redirect(302, (elsewhere + QStringLiteral("complete")).toLatin1())
                    .withHeader("Set-Cookie", "saml_ticket=t; Path=/"));
        // A stand-alone assertion text for the institutional e-mail, base64 encoded, posted
        // without the credential step.
        const QString saml =
            QString::fromLatin1(QByteArray("saml-assertion:" + uni().email.toUtf8()).toBase64());
        LogCapture log;
        SendSAMLResponseServices service;
        const auto model = awaitTask(
            service.postSendSAMLResponseServices(action, *step->cookies, QStringLiteral("r"), saml));
        QVERIFY(!model);
        // With the foreign action nothing reached the backend; with the foreign redirect only the
        // post-back did, and its follow-up was not sent.
        QCOMPARE(f->backend.requestCount(), offAction ? 0 : 1); // nothing reached the other origin
        QVERIFY(log.contains(QStringLiteral("SendSAMLResponseServices exception")));
    }

    void postBackStatuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("location");
        QTest::newRow("200") << 200 << false;
        QTest::newRow("302 without location") << 302 << false;
        QTest::newRow("403") << 403 << false;
    }
    void postBackStatuses() {
        QFETCH(int, status);
        QFETCH(bool, location);
        Q_UNUSED(location);
        f->backend.setOverride(QStringLiteral("saml/acs"), DoubleAnswer::json(status, "{}"));
        SendSAMLResponseServices service;
        LogCapture log;
        // Each of these statuses makes the post-back yield no result.
        QVERIFY(!awaitTask(service.postSendSAMLResponseServices(idp()->formAction, QString(),
                                                                QStringLiteral("r"), QStringLiteral("s"))));
        // A 200 and a 403 log the failed status, but a 302 without a location does not.
        QCOMPARE(log.contains(QStringLiteral("Request failed with status: ")), status != 302);
    }
};

TDL_TEST_MAIN(SignInServicesTest)
#include "tst_SignInServices.moc"
