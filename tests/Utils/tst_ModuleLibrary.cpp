#include "Components/QtSpeechEngine.h"
#include "Modules/SpeechBackend.h"
#include "TestEnvironment.h"
#include "Utils/ModuleLibrary.h"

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
