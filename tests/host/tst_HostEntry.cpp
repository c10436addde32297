/*
 * Runs RunHost, the program's entry, against the recording fakes. It checks the log left behind,
 * the exit code and what the engine is given. Each Run sets duringLoop, so that once the loop
 * starts, the engine draws a frame, posted messages are delivered and the main window gets a close
 * message, which lets the loop end. Two helpers are also tested on their own:
 * CollectEntryArguments, over a platform with a set command line, and WideToUtf8, with rows of
 * UTF-16 input and the expected UTF-8 bytes.
 */
#include "FakeEngineLibrary.h"
#include "FakePlatform.h"
#include "HostEntry.h"
#include "HostTestLog.h"
#include "TestEnvironment.h"
#include "Win32Window.h"
#include "WindowFrame.h"

#include <QtTest>

using namespace host;
using Failure = FakeEngineLibrary::Failure;

// These types serve as QTest data columns below.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(std::optional<std::vector<std::u16string>>)
Q_DECLARE_METATYPE(std::u16string)
Q_DECLARE_METATYPE(std::string)

// The host's entry against the recording fakes: start-up order, console handling, exit codes and
// the conversion of the command line into the application's arguments.
class HostEntryTest : public QObject {
    Q_OBJECT

    struct Run {
        std::vector<std::string> log;
        FakePlatform platform{log};
        FakeEngineLibrary engine{platform, log};
        // Stays at -1 until RunHost returns, so a run that never returned is not mistaken for 0 or
        // 1.
        int exitCode = -1;

        // Runs the host; the engine draws its first frame and then the user closes the window.
        void start() {
            // Runs inside RunMessageLoop. The frame shows the window, posted messages run next,
            // and then the main window, found through WindowFrame, receives Close.
            platform.duringLoop = [this] {
                engine.drawFrame();
                platform.deliverPosted();
                // The close destroys the window, which posts the quit that ends the loop.
                platform.send(WindowFrame::instance().mainWindow(), Msg::Close);
            };
            exitCode = RunHost(platform, engine);
        }
    };

private Q_SLOTS:
    void startUpAndShutdownOrder() {
        Run run;
        run.start();
        QCOMPARE(run.exitCode, 0);
        // Checked as a subsequence, so other entries may lie between these. ShowNormal comes after
        // RunMessageLoop because the window is shown only when the first frame is drawn inside the
        // loop.
        const QStringList expected = {
            "AttachParentConsole",
            "CoInitializeEx",
            "CommandLine",
            "RegisterClass TamselDigitalLibraryWindow icon 101",
            "MonitorDpiAt 10,10",
            "CreateWindow TamselDigitalLibraryWindow \"Tamsel Digital Library\" 10,10 1280x720",
            "ReadAppsUseLightTheme",
            "CreateViewController 1280x720",
            "GetRegistrarForPlugin",
            "SetParent view window1",
            "SetNextFrameCallback",
            "ForceRedraw",
            "RunMessageLoop",
            "ShowNormal window1",
            "DestroyWindow window1",
            "DestroyViewController",
            "PostQuit 0",
            "RunMessageLoop ended",
            "CoUninitialize",
            "UnregisterClass TamselDigitalLibraryWindow",
        };
        QVERIFY2(HostTestLog::inOrder(run.log, expected),
                 qPrintable(HostTestLog::toList(run.log).join('\n')));
        // Everything is gone once the entry returns.
        QCOMPARE(run.engine.controllersAlive, 0);
        QCOMPARE(Win32Window::ActiveWindowCount(), 0);
        QVERIFY(!Win32Window::IsClassRegistered());
    }

    void projectRecordFromDataFolder() {
        Run run;
        run.platform.commandLine =
            std::vector<std::u16string>{u"C:\\tdl\\tdl_updated.exe", u"--flag", u"b\u00e9"};
        run.start();
        QVERIFY(run.engine.lastProject);
        const EngineProject& project = *run.engine.lastProject;
        // All project paths lie under data/, with the application at data/app.so.
        QCOMPARE(QString::fromStdU16String(project.applicationLibraryPath), QStringLiteral("data/app.so"));
        QCOMPARE(QString::fromStdU16String(project.icuDataPath), QStringLiteral("data/icudtl.dat"));
        QCOMPARE(QString::fromStdU16String(project.assetsPath), QStringLiteral("data/assets"));
        QVERIFY(project.entryPointName.empty());
        QCOMPARE(project.entryArguments, (std::vector<std::string>{"--flag", "b\xc3\xa9"}));
    }

    void consoleHandling_data() {
        QTest::addColumn<bool>("parentConsole");
        QTest::addColumn<bool>("debugger");
        QTest::addColumn<bool>("allocSucceeds");
        QTest::addColumn<bool>("reopenErrorSucceeds");
        QTest::addColumn<QStringList>("calls");
        // A parent console ends the console steps at once.
        QTest::newRow("parent console")
            << true << false << true << true << QStringList{"AttachParentConsole"};
        QTest::newRow("desktop start")
            << false << false << true << true << QStringList{"AttachParentConsole", "IsDebuggerPresent"};
        // Only with a debugger and no parent console is a console allocated and both streams
        // reopened on it.
        QTest::newRow("debugger") << false << true << true << true
                                  << QStringList{"AttachParentConsole",    "IsDebuggerPresent",
                                                 "AllocConsole",           "ReopenOnConsole stdout",
                                                 "ReopenOnConsole stderr", "ResynchroniseStreams"};
        // A failed AllocConsole stops before any stream is reopened.
        QTest::newRow("no console can be opened")
            << false << true << false << true
            << QStringList{"AttachParentConsole", "IsDebuggerPresent", "AllocConsole"};
        // When stderr cannot be reopened, output is duplicated onto the error stream before the
        // streams are resynchronised.
        QTest::newRow("standard error not reopened")
            << false << true << true << false
            << QStringList{"AttachParentConsole",    "IsDebuggerPresent",      "AllocConsole",
                           "ReopenOnConsole stdout", "ReopenOnConsole stderr", "DuplicateOutputToError",
                           "ResynchroniseStreams"};
    }

    void consoleHandling() {
        QFETCH(bool, parentConsole);
        QFETCH(bool, debugger);
        QFETCH(bool, allocSucceeds);
        QFETCH(bool, reopenErrorSucceeds);
        QFETCH(QStringList, calls);
        Run run;
        run.platform.hasParentConsole = parentConsole;
        run.platform.debuggerPresent = debugger;
        run.platform.allocConsoleSucceeds = allocSucceeds;
        run.platform.reopenErrorSucceeds = reopenErrorSucceeds;
        run.start();
        QCOMPARE(run.exitCode, 0);
        const int com = HostTestLog::find(run.log, "CoInitializeEx");
        // Greater than 0 because AttachParentConsole always comes before it.
        QVERIFY(com > 0);
        // The entries before CoInitializeEx must equal calls exactly, not just appear in that
        // order.
        QCOMPARE(HostTestLog::toList(run.log).mid(0, com), calls);
    }

    void exitCodeOneWhenNothingCanStart_data() {
        QTest::addColumn<bool>("windowFails");
        QTest::addColumn<Failure>("engineFailure");
        // Window creation fails while the engine works; each other row fails one engine step
        // instead.
        QTest::newRow("window") << true << Failure::None;
        QTest::newRow("view controller") << false << Failure::NoController;
        QTest::newRow("engine") << false << Failure::NoEngine;
        QTest::newRow("view") << false << Failure::NoView;
    }

    void exitCodeOneWhenNothingCanStart() {
        QFETCH(bool, windowFails);
        QFETCH(Failure, engineFailure);
        Run run;
        run.platform.failCreateWindow = windowFails;
        run.engine.failure = engineFailure;
        run.start();
        QCOMPARE(run.exitCode, 1);
        // In every failing case there is no loop, no show and no plug-in registration.
        QCOMPARE(HostTestLog::count(run.log, "RunMessageLoop"), 0);
        QCOMPARE(HostTestLog::count(run.log, "ShowNormal"), 0);
        QCOMPARE(HostTestLog::count(run.log, "GetRegistrarForPlugin"), 0);
        // The hidden window, if made, is destroyed by the window object; the class goes with it.
        QCOMPARE(HostTestLog::count(run.log, "DestroyWindow"), windowFails ? 0 : 1);
        QCOMPARE(run.engine.controllersAlive, 0);
        QVERIFY(!Win32Window::IsClassRegistered());
        QCOMPARE(Win32Window::ActiveWindowCount(), 0);
    }

    void collectEntryArguments_data() {
        QTest::addColumn<std::optional<std::vector<std::u16string>>>("commandLine");
        QTest::addColumn<std::vector<std::string>>("arguments");
        using Line = std::optional<std::vector<std::u16string>>;
        using Args = std::vector<std::string>;
        // A command line holding only the program name gives no arguments; an empty optional and
        // an empty list give none either.
        QTest::newRow("no arguments") << Line(std::vector<std::u16string>{u"tdl_updated.exe"}) << Args{};
        QTest::newRow("cannot be split") << Line() << Args{};
        QTest::newRow("empty split") << Line(std::vector<std::u16string>{}) << Args{};
        // 0xD800 is a high surrogate with no low one after it, so that argument becomes an empty
        // string but keeps its position: one, "", three.
        const std::u16string unpaired = {u'x', char16_t(0xD800), u'y'};
        QTest::newRow("unpaired surrogate keeps its place")
            << Line(std::vector<std::u16string>{u"p.exe", u"one", unpaired, u"three"})
            << Args{"one", "", "three"};
        QTest::newRow("empty argument stays")
            << Line(std::vector<std::u16string>{u"p.exe", u"", u"z"}) << Args{"", "z"};
        // U+1F4D6 is stored as a surrogate pair and becomes four UTF-8 bytes.
        QTest::newRow("non-ASCII") << Line(std::vector<std::u16string>{u"p.exe", u"\u00e9t\u00e9",
                                                                       u"\U0001F4D6"})
                                   << Args{"\xc3\xa9t\xc3\xa9", "\xf0\x9f\x93\x96"};
    }

    void collectEntryArguments() {
        QFETCH(std::optional<std::vector<std::u16string>>, commandLine);
        QFETCH(std::vector<std::string>, arguments);
        std::vector<std::string> log;
        FakePlatform platform(log);
        platform.commandLine = commandLine;
        QCOMPARE(CollectEntryArguments(platform), arguments);
    }

    void wideToUtf8_data() {
        QTest::addColumn<std::u16string>("wide");
        QTest::addColumn<bool>("null");
        QTest::addColumn<std::string>("utf8");
        // A null pointer and an empty string both give an empty result.
        QTest::newRow("null") << std::u16string() << true << std::string();
        QTest::newRow("empty") << std::u16string() << false << std::string();
        QTest::newRow("ASCII") << std::u16string(u"Tamsel") << false << std::string("Tamsel");
        QTest::newRow("two bytes") << std::u16string(u"\u00e9") << false << std::string("\xc3\xa9");
        // U+20AC takes three UTF-8 bytes, E2 82 AC.
        QTest::newRow("three bytes") << std::u16string(u"\u20ac") << false << std::string("\xe2\x82\xac");
        QTest::newRow("surrogate pair")
            << std::u16string(u"\U0001F600") << false << std::string("\xf0\x9f\x98\x80");
        // A single bad surrogate empties the whole result, so the "a" in front of it is lost too.
        QTest::newRow("high surrogate at the end")
            << std::u16string{u'a', char16_t(0xD83D)} << false << std::string();
        QTest::newRow("low surrogate alone")
            << std::u16string{char16_t(0xDE00), u'a'} << false << std::string();
        QTest::newRow("high surrogate before a letter")
            << std::u16string{char16_t(0xD83D), u'a', u'b'} << false << std::string();
    }

    void wideToUtf8() {
        QFETCH(std::u16string, wide);
        QFETCH(bool, null);
        QFETCH(std::string, utf8);
        // null selects the nullptr case; otherwise c_str() passes the zero-terminated UTF-16
        // buffer.
        QCOMPARE(WideToUtf8(null ? nullptr : wide.c_str()), utf8);
    }
};

TDL_TEST_GUILESS_MAIN(HostEntryTest)
#include "tst_HostEntry.moc"
