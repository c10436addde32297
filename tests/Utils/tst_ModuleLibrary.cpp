#include "Components/QtSpeechEngine.h"
#include "Modules/KeychainBackend.h"
#include "Modules/SpeechBackend.h"
#include "TestEnvironment.h"
#include "Utils/KeychainSecretStore.h"
#include "Utils/ModuleLibrary.h"

#include <QCoroTask>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

class ModuleLibraryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The speech module is built with the application and answers a working backend.
    void speechModuleLoads() {
        QVERIFY(QFileInfo::exists(ModuleLibrary::directory() + QStringLiteral("/tdl_speech.so")));
        const auto create = ModuleLibrary::entryAs<CreateSpeechBackend>(kSpeechModule, kCreateSpeechBackend,
                                                                        kSpeechInterfaceVersion);
        QVERIFY(create);
        const std::unique_ptr<SpeechBackend> backend(create());
        QVERIFY(backend);
        backend->stop();
        // A second request finds the module already loaded.
        QCOMPARE(ModuleLibrary::entry(kSpeechModule, kCreateSpeechBackend, kSpeechInterfaceVersion),
                 reinterpret_cast<void*>(create));
    }

    // The keychain module runs a job and answers once on the calling thread; with no credential
    // store reachable the answer is "unavailable", never a hang.
    void keychainModuleAnswersOnce() {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tdl-test-bus");
        const auto instance = ModuleLibrary::entryAs<KeychainBackendInstance>(
            kKeychainModule, kKeychainBackendInstance, kKeychainInterfaceVersion);
        QVERIFY(instance);
        KeychainBackend* keychain = instance();
        QVERIFY(keychain);
        QCOMPARE(instance(), keychain);
        int answers = 0;
        KeychainBackend::Outcome outcome = KeychainBackend::Outcome::Done;
        keychain->start(KeychainBackend::Operation::Read, QStringLiteral("tdl-test-service"),
                        QStringLiteral("userCredential"), QString(),
                        [&](KeychainBackend::Outcome answer, const QString&) {
                            ++answers;
                            outcome = answer;
                        });
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, 10000);
        QCOMPARE(outcome, KeychainBackend::Outcome::Unavailable);
        QTest::qWait(50);
        QCOMPARE(answers, 1);
    }

    // A module or entry that is not there is a warning and no entry, never a crash.
    void missingModuleOrEntry_data() {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no such module")
            << QByteArray("nosuch") << QByteArray("tdl_create") << "could not be loaded";
        QTest::newRow("no such entry") << QByteArray("speech") << QByteArray("tdl_nothing") << "has no entry";
    }
    void missingModuleOrEntry() {
        QFETCH(QByteArray, module);
        QFETCH(QByteArray, symbol);
        QFETCH(QString, warning);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        QVERIFY(!ModuleLibrary::entry(module.constData(), symbol.constData(), kSpeechInterfaceVersion));
    }

    // Without a speech module this build can use (none at all, or one of another build, whose
    // entries would abort if anything of it ran), read-aloud answers false with the reason, and
    // nothing crashes.
    void speechWithoutTheModule_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("no module") << QStringLiteral("/nonexistent/tdl_speech.so");
        QTest::newRow("another interface version")
            << QStringLiteral(TDL_FAKE_MODULES_DIR "/tdl_fake_module_other_version.so");
        QTest::newRow("no interface version")
            << QStringLiteral(TDL_FAKE_MODULES_DIR "/tdl_fake_module_no_version.so");
    }
    void speechWithoutTheModule() {
        QFETCH(QString, file);
        ModuleLibrary::setFileForTesting(kSpeechModule, file);
        const auto restore = qScopeGuard([] { ModuleLibrary::setFileForTesting(kSpeechModule, QString()); });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be loaded")));
        QtSpeechEngine engine;
        QVERIFY(!engine.setLanguage(QStringLiteral("en-GB")));
        QVERIFY(!engine.speak(QStringLiteral("Hello")));
        QCOMPARE(engine.errorString(), QStringLiteral("the speech module could not be loaded"));
        engine.stop();
    }

    // Without the keychain module, secrets are kept in memory for the run, as when no credential
    // store answers.
    void keychainWithoutTheModule() {
        ModuleLibrary::setFileForTesting(kKeychainModule, QStringLiteral("/nonexistent/tdl_keychain.so"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be loaded")));
        KeychainSecretStore store(QStringLiteral("tdl-test-service"), std::chrono::milliseconds(2000));
        QVERIFY(QCoro::waitFor(store.write(QStringLiteral("userCredential"), QStringLiteral("s3cret"))));
        QVERIFY(!store.keychainAvailable());
        QCOMPARE(QCoro::waitFor(store.read(QStringLiteral("userCredential"))),
                 std::optional<QString>(QStringLiteral("s3cret")));
        ModuleLibrary::setFileForTesting(kKeychainModule, QString());
    }

    // The engine over the module: settings and speech answer true, or false with a reason.
    void engineOverTheModule() {
        QtSpeechEngine engine;
        const bool usable = engine.setSpeechRate(0.5);
        QCOMPARE(usable, engine.errorString().isEmpty());
        QCOMPARE(engine.setVolume(1.0), usable);
        engine.stop();
    }
};

TDL_TEST_MAIN(ModuleLibraryTest)
#include "tst_ModuleLibrary.moc"
