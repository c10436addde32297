/*
 * Checks CustomSharedPreference, a file-backed key-value store, together with the secret and
 * session pieces around it. SecretStore::setShared installs the store that receives the
 * credential: a fresh MemorySecretStore per test, or KeychainSecretStore with its fallback to
 * memory when no keychain answers. SessionKeyPair reads the identity, the credential and the user
 * id once and keeps them. The session tests check that each way of changing those values drops
 * what was kept. The API returns QCoro tasks, and the tests drive them to completion with
 * QCoro::waitFor. The keychain tests point the D-Bus session bus at a missing socket, start jobs
 * on one worker thread, and skip themselves when a keychain answers anyway.
 */
#include "FileMode.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/KeychainSecretStore.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/SecretStore.h"
#include "Utils/SessionKeyPair.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace std::chrono_literals;

namespace {
using KeychainOperation = KeychainSecretStore::Operation;
using KeychainOutcome = KeychainSecretStore::Outcome;

// Points the session bus at nothing, where a keychain service would be reached, until the guard
// returned goes: then the address is as it was.
[[nodiscard]] auto withoutSessionBus() {
    // Whether the variable was set is kept apart from its value. An unset variable and one set to
    // empty both read as empty, and the guard must restore the right one of the two.
    const bool wasSet = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray was = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tdl-test-bus");
    return qScopeGuard([wasSet, was] {
        if (wasSet)
            qputenv("DBUS_SESSION_BUS_ADDRESS", was);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    });
}

// One keychain job started on the worker's thread, and its first answer; none when no answer came
// in time.
std::optional<KeychainSecretStore::Answer> keychainJob(QObject& worker, KeychainOperation operation,
                                                       const QString& key, const QString& secret = {}) {
    // The result sits behind a shared_ptr because the callback can fire after this function has
    // given up waiting. The lambdas keep the optional alive past the return.
    auto answer = std::make_shared<std::optional<KeychainSecretStore::Answer>>();
    // The worker lives on another thread, so this call is queued there and the job starts on the
    // worker's thread.
    QMetaObject::invokeMethod(&worker, [operation, key, secret, answer] {
        KeychainSecretStore::startJob(operation, QStringLiteral("tdl-test-service"), key, secret,
                                      [answer](const KeychainSecretStore::Answer& given) {
                                          // The answer is handed back to the main thread, so only
                                          // the main thread writes *answer, the same thread
                                          // qWaitFor reads it on. Later answers are dropped by the
                                          // check below.
                                          QMetaObject::invokeMethod(QCoreApplication::instance(),
                                                                    [answer, given] {
                                                                        if (!*answer)
                                                                            *answer = given;
                                                                    });
                                      });
    });
    // qWaitFor runs the main event loop while it waits, and that delivers the queued answer. It
    // gives up after 10000 ms.
    if (!QTest::qWaitFor([&answer] { return answer->has_value(); }, 10000))
        return std::nullopt;
    return *answer;
}

// Whether a keychain service really answers on this machine: a secret that one job wrote, the
// next reads back. An answer of "done" without one behind it is a fault, not a keychain. (The jobs
// of a process run on one thread: the keychain library keeps its queue on the first.)
bool aKeychainAnswers(QObject& worker) {
    const QString key = QStringLiteral("tdl-probe");
    // A random secret ensures a value left by an earlier run cannot pass as the read-back.
    const QString secret = QStringLiteral("probe-%1").arg(QRandomGenerator::global()->generate64());
    const auto written = keychainJob(worker, KeychainOperation::Write, key, secret);
    if (!written || written->outcome != KeychainOutcome::Done)
        return false;
    const auto read = keychainJob(worker, KeychainOperation::Read, key);
    // The outcome of the remove is ignored: the probe has already written and read back its
    // answer.
    keychainJob(worker, KeychainOperation::Remove, key);
    return read && read->outcome == KeychainOutcome::Done && read->text == secret;
}
} // namespace

class CustomSharedPreferenceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        QFile::remove(CustomSharedPreference::filePath());
        SessionKeyPair::clear(); // the pair kept came from the file removed
        // Each test gets an empty in-memory store, so no credential carries over between tests and
        // none reaches a real keychain. m_secrets keeps a handle for inspecting it directly.
        m_secrets = std::make_shared<MemorySecretStore>();
        SecretStore::setShared(m_secrets);
    }
    // The shared store is released when the test class finishes, so it does not outlive the test
    // object.
    void cleanupTestCase() { SecretStore::setShared(nullptr); }

    void fileLivesInCompanyAndProductFolder() {
        const QString path = CustomSharedPreference::filePath();
        QVERIFY(
            path.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/'));
        QVERIFY(path.contains(QStringLiteral("/com.tamsel/tdl_updated/")));
    }

    void textValues_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("identity") << "userIdentity"
                                  << "abc123";
        QTest::newRow("user id") << "userID"
                                 << "42";
        QTest::newRow("empty text") << "userIdentity"
                                    << "";
        QTest::newRow("credential") << "userCredential"
                                    << "s3cr3t";
        QTest::newRow("unicode and separators") << "userIdentity"
                                                << "é/=;,\"x y";
    }
    void textValues() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        CustomSharedPreference pref;
        QVERIFY(!QCoro::waitFor(pref.getSPValue(key)).has_value()); // never written: nothing
        QVERIFY(QCoro::waitFor(pref.setSPValue(key, value)));
        const auto read = QCoro::waitFor(pref.getSPValue(key));
        QVERIFY(read.has_value());
        // The "empty text" row shows that an empty stored value reads back as a present, non-null
        // empty string, not as absent.
        QVERIFY(!read->isNull());
        QCOMPARE(*read, value);
        QCoro::waitFor(pref.removeKey(key));
        // QTRY_VERIFY retries while processing events, so the check also holds if the removal
        // lands after its task reports done.
        QTRY_VERIFY(!QCoro::waitFor(pref.getSPValue(key)).has_value());
    }

#if !defined(Q_OS_WIN)
    // The file holds the user's identity: for the user alone, also when it replaces an older one.
    void fileIsTheUsersOnly() {
        const QString path = CustomSharedPreference::filePath();
        const QString product = QFileInfo(path).path();
        // Removing the company folder, one level above the product folder, makes the next write
        // create both folders, so the modes they get on creation are checked.
        const QString company = QFileInfo(product).path();
        QVERIFY(QDir(company).removeRecursively());
        CustomSharedPreference pref;
        QVERIFY(QCoro::waitFor(pref.setSPValue(CustomSharedPreference::identityKey, "someone@example.org")));
        QCOMPARE(fileMode(company), 0700u);
        QCOMPARE(fileMode(product), 0700u);
        QCOMPARE(fileMode(path), 0600u);
        // A file left readable by an earlier version is taken back at the next write.
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOther));
        QVERIFY(QCoro::waitFor(pref.setDarkTheme(true)));
        QCOMPARE(fileMode(path), 0600u);
    }
#endif

    void valuesSurviveANewInstance() {
        // Writing and reading through two separate instances shows that the value goes through the
        // file, not through instance memory.
        QVERIFY(QCoro::waitFor(
            CustomSharedPreference().setSPValue(QStringLiteral("userID"), QStringLiteral("7"))));
        QCOMPARE(QCoro::waitFor(CustomSharedPreference().getSPValue(QStringLiteral("userID"))),
                 std::optional<QString>(QStringLiteral("7")));
    }

    // The key credential never reaches the preference file; it sits in the secret store.
    void credentialStaysOutOfThePreferenceFile() {
        CustomSharedPreference pref;
        const QString secret = QStringLiteral("CRED-9f8e7d6c");
        QVERIFY(QCoro::waitFor(pref.setSPValue(QStringLiteral("userIdentity"), QStringLiteral("ident"))));
        QVERIFY(QCoro::waitFor(pref.setSPValue(QStringLiteral("userCredential"), secret)));
        QFile file(CustomSharedPreference::filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.contains("ident"));
        // Neither the secret nor the key name "userCredential" may appear in the file.
        QVERIFY(!content.contains(secret.toUtf8()));
        QVERIFY(!content.contains("userCredential"));
        QCOMPARE(QCoro::waitFor(m_secrets->read(QStringLiteral("userCredential"))),
                 std::optional<QString>(secret));
        QCoro::waitFor(pref.removeKey(QStringLiteral("userCredential")));
        QTRY_VERIFY(!m_secrets->value(QStringLiteral("userCredential")).has_value());
    }

    void theme_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("value");
        // With nothing written, getTheme gives no value rather than false; the value column is
        // then unused.
        QTest::newRow("absent") << false << false;
        QTest::newRow("dark") << true << true;
        QTest::newRow("light") << true << false;
    }
    void theme() {
        QFETCH(bool, write);
        QFETCH(bool, value);
        CustomSharedPreference pref;
        if (write)
            QVERIFY(QCoro::waitFor(pref.setDarkTheme(value)));
        const auto stored = QCoro::waitFor(pref.getTheme());
        QCOMPARE(stored.has_value(), write);
        if (write)
            QCOMPARE(*stored, value);
    }

    void stringList_data() {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("empty") << QStringList();
        QTest::newRow("one") << QStringList{QStringLiteral("12")};
        // The round trip must keep a comma inside an element and an empty last element, so the
        // stored form cannot simply split on commas.
        QTest::newRow("several") << QStringList{QStringLiteral("1"), QStringLiteral("a,b"), QString()};
    }
    void stringList() {
        QFETCH(QStringList, values);
        CustomSharedPreference pref;
        const QString key = QStringLiteral("favorite_item_ids");
        QVERIFY(!QCoro::waitFor(pref.getStringList(key)).has_value());
        // An older list is written first, so the test shows that setStringList replaces it, even
        // with an empty list. The empty list then reads back as present, which keeps it distinct
        // from absent.
        QVERIFY(QCoro::waitFor(
            pref.setStringList(key, QStringList{QStringLiteral("old1"), QStringLiteral("old2")})));
        QVERIFY(QCoro::waitFor(pref.setStringList(key, values)));
        const auto read = QCoro::waitFor(pref.getStringList(key));
        QVERIFY(read.has_value());
        QCOMPARE(*read, values);
        QCoro::waitFor(pref.removeKey(key));
        QVERIFY(!QCoro::waitFor(pref.getStringList(key)).has_value());
    }

    // Without a keychain service each job answers exactly once, "unavailable", on the thread that
    // started it (one thread for all jobs, as the store has): never a hang that holds the
    // credential, never a second answer.
    void aKeychainJobAnswersOnceWithoutAKeychain() {
        // The guards are held to the end of the function and undone on every exit, QSKIP included.
        // stop is declared after bus, so the thread ends before the bus address is restored.
        const auto bus = withoutSessionBus();
        QThread thread;
        QObject worker;
        worker.moveToThread(&thread);
        thread.start();
        const auto stop = qScopeGuard([&] {
            thread.quit();
            thread.wait();
        });
        // The probe takes the same path as the real jobs. If a keychain answers even with the bus
        // moved, the checks below do not apply.
        if (aKeychainAnswers(worker))
            QSKIP("a keychain service answered on this machine");
        using Operation = KeychainSecretStore::Operation;
        for (const Operation operation : {Operation::Read, Operation::Write, Operation::Remove}) {
            // The values are atomic because the callback writes them on the worker thread while
            // the main thread polls them.
            std::atomic<int> answers = 0;
            std::atomic<int> outcome = -1;
            std::atomic<QThread*> answeredOn = nullptr;
            QMetaObject::invokeMethod(&worker, [&] {
                KeychainSecretStore::startJob(operation, QStringLiteral("tdl-test-service"),
                                              QStringLiteral("userCredential"), QStringLiteral("s3cret"),
                                              [&](const KeychainSecretStore::Answer& answer) {
                                                  outcome = int(answer.outcome);
                                                  answeredOn = QThread::currentThread();
                                                  ++answers;
                                              });
            });
            QTRY_VERIFY_WITH_TIMEOUT(answers > 0, 10000);
            QCOMPARE(KeychainOutcome(outcome.load()), KeychainOutcome::Unavailable);
            // The answer must arrive on the thread that started the job, not on the main thread.
            QCOMPARE(answeredOn.load(), &thread);
            // The extra 200 ms gives a second answer time to show up; the count must still be one.
            QTest::qWait(200);
            QCOMPARE(answers.load(), 1);
        }
    }

    // Without a keychain service (no session bus here), the credential is kept for the run,
    // a debug line says so, and the secret itself is never logged.
    void keychainFallsBackToMemory() {
        const auto bus = withoutSessionBus();
        LogCapture log;
        // Debug output of the tdl categories is switched on so that the fallback's debug line
        // reaches the capture.
        QLoggingCategory::setFilterRules(QStringLiteral("tdl.*.debug=true"));
        KeychainSecretStore store(QStringLiteral("tdl-test-service"), 2000ms);
        const QString secret = QStringLiteral("KEYCHAIN-SECRET-5a4b");
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QCoro::waitFor(store.write(QStringLiteral("userCredential"), secret)));
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("userCredential"))),
                 std::optional<QString>(secret));
        // Write and read together must finish within 5000 ms, even though no keychain answers.
        QVERIFY(clock.elapsed() < 5000);
        // The skip comes after the round trip, so the write and read are checked with or without a
        // keychain.
        if (store.keychainAvailable())
            QSKIP("a keychain service answered on this machine");
        QVERIFY(log.contains(QStringLiteral("memory")));
        // An empty result means no captured line contains the secret.
        QCOMPARE(log.firstLineWithAny({secret}), QString());
        QCoro::waitFor(store.remove(QStringLiteral("userCredential")));
        QVERIFY(!QCoro::waitFor(store.read(QStringLiteral("userCredential"))).has_value());
    }

    // The session's pair and user id are read once and kept; every way the stored ones change must
    // end what was kept, or a request would go out with the old pair or user.
    void sessionPairFollowsEveryChange_data() {
        // change picks the branch of the switch below. The other columns give the stored identity,
        // credential and user id expected afterwards, with null meaning absent.
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("identity"); // null: nothing stored
        QTest::addColumn<QString>("credential");
        QTest::addColumn<QString>("userId");
        QTest::newRow("identity rewritten") << 0 << "id-2"
                                            << "c-1"
                                            << "u-1";
        QTest::newRow("credential rewritten") << 1 << "id-1"
                                              << "c-2"
                                              << "u-1";
        QTest::newRow("identity removed") << 2 << QString() << "c-1"
                                          << "u-1";
        // The removal's task is not awaited. After one pass of the event loop, the pair read next
        // must already lack the credential.
        QTest::newRow("credential removed, not awaited") << 3 << "id-1" << QString() << "u-1";
        // The new store is empty, so the credential is gone while the identity is still in the
        // preference file.
        QTest::newRow("keychain replaced") << 4 << "id-1" << QString() << "u-1";
        // The values given to set must be what stored() reads afterwards, not only what is kept in
        // memory.
        QTest::newRow("signed in anew") << 5 << "id-3"
                                        << "c-3"
                                        << "u-3";
        // After clear, the values are read again from storage, which still holds id-1, c-1 and
        // u-1.
        QTest::newRow("cleared") << 6 << "id-1"
                                 << "c-1"
                                 << "u-1";
        QTest::newRow("user id rewritten") << 7 << "id-1"
                                           << "c-1"
                                           << "u-2";
        QTest::newRow("user id removed") << 8 << "id-1"
                                         << "c-1" << QString();
    }
    void sessionPairFollowsEveryChange() {
        QFETCH(int, change);
        QFETCH(QString, identity);
        QFETCH(QString, credential);
        QFETCH(QString, userId);
        CustomSharedPreference pref;
        QVERIFY(QCoro::waitFor(pref.setSPValue(CustomSharedPreference::userIdKey, QStringLiteral("u-1"))));
        QVERIFY(QCoro::waitFor(pref.setSPValue(CustomSharedPreference::identityKey, QStringLiteral("id-1"))));
        QVERIFY(
            QCoro::waitFor(pref.setSPValue(CustomSharedPreference::credentialKey, QStringLiteral("c-1"))));
        // missingKey is empty when both parts are present.
        const SessionKeyPair::Stored before = QCoro::waitFor(SessionKeyPair::stored());
        QCOMPARE(before.pair(),
                 (KeyPair{.identity = QStringLiteral("id-1"), .credential = QStringLiteral("c-1")}));
        QCOMPARE(before.missingKey(), QString());
        // Kept: every later read gives the same pair.
        QCOMPARE(QCoro::waitFor(SessionKeyPair::pair()), before.pair());
        QCOMPARE(QCoro::waitFor(SessionKeyPair::pair()), before.pair());
        QCOMPARE(QCoro::waitFor(SessionKeyPair::userId()), std::optional<QString>(QStringLiteral("u-1")));
        switch (change) {
        case 0:
            QCoro::waitFor(pref.setSPValue(CustomSharedPreference::identityKey, QStringLiteral("id-2")));
            break;
        case 1:
            QCoro::waitFor(pref.setSPValue(CustomSharedPreference::credentialKey, QStringLiteral("c-2")));
            break;
        case 2:
            // removeKeyNow is awaited and reports whether the removal succeeded.
            QVERIFY(QCoro::waitFor(pref.removeKeyNow(CustomSharedPreference::identityKey)));
            break;
        case 3:
            pref.removeKey(CustomSharedPreference::credentialKey);
            QCoreApplication::processEvents();
            break;
        case 4:
            SecretStore::setShared(std::make_shared<MemorySecretStore>());
            break;
        case 5:
            SessionKeyPair::set(
                KeyPair{.identity = QStringLiteral("id-3"), .credential = QStringLiteral("c-3")},
                QStringLiteral("u-3"));
            break;
        case 6:
            SessionKeyPair::clear();
            break;
        case 7:
            QVERIFY(
                QCoro::waitFor(pref.setSPValue(CustomSharedPreference::userIdKey, QStringLiteral("u-2"))));
            break;
        default:
            QVERIFY(QCoro::waitFor(pref.removeKeyNow(CustomSharedPreference::userIdKey)));
            break;
        }
        const SessionKeyPair::Stored after = QCoro::waitFor(SessionKeyPair::stored());
        QCOMPARE(after.identity.has_value(), !identity.isNull());
        QCOMPARE(after.credential.has_value(), !credential.isNull());
        QCOMPARE(after.pair(), (KeyPair{.identity = identity, .credential = credential}));
        // The identity is checked first, so it is named when it is missing; the credential is
        // named only when the identity is present.
        QCOMPARE(after.missingKey(), identity.isNull()     ? CustomSharedPreference::identityKey
                                     : credential.isNull() ? CustomSharedPreference::credentialKey
                                                           : QString());
        QCOMPARE(QCoro::waitFor(SessionKeyPair::identity()), after.identity);
        QCOMPARE(QCoro::waitFor(SessionKeyPair::userId()),
                 userId.isNull() ? std::nullopt : std::optional<QString>(userId));
    }

    // The pair travels as query values, identity first, each encoded whole.
    void keyPairQuery_data() {
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("credential");
        QTest::addColumn<QString>("query");
        QTest::newRow("plain") << "abc"
                               << "xyz"
                               << "key_identity=abc&key_credential=xyz";
        // Each value is percent-encoded whole, '+' included, and space becomes %20. "id+1&x=2"
        // therefore stays one value and cannot split the query.
        QTest::newRow("separators") << "id+1&x=2"
                                    << "c d/#?"
                                    << "key_identity=id%2B1%26x%3D2&key_credential=c%20d%2F%23%3F";
        // Empty values still produce both keys, each with nothing after its '='.
        QTest::newRow("empty") << ""
                               << ""
                               << "key_identity=&key_credential=";
    }
    void keyPairQuery() {
        QFETCH(QString, identity);
        QFETCH(QString, credential);
        QFETCH(QString, query);
        QCOMPARE((KeyPair{.identity = identity, .credential = credential}.query()), query);
    }

private:
    // Installed as the shared store in init, so tests can read the credential directly.
    std::shared_ptr<MemorySecretStore> m_secrets;
};

TDL_TEST_GUILESS_MAIN(CustomSharedPreferenceTest)
#include "tst_CustomSharedPreference.moc"
