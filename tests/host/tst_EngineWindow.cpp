/*
 * Drives an EngineWindow over the recording platform and engine fakes, then checks both the shared
 * log and the state of the fakes. Each test builds a Fixture and opens the window. It then sends
 * messages through FakePlatform::send or triggers a frame with drawFrame, and checks the order of
 * entries with HostTestLog. cleanup runs after every test and requires that no window object is
 * left and the window class is unregistered, so each test has to end with its EngineWindow
 * destroyed.
 */
#include "EngineWindow.h"
#include "FakeEngineLibrary.h"
#include "FakePlatform.h"
#include "HostTestLog.h"
#include "PluginRegistration.h"
#include "TestEnvironment.h"

#include <QtTest>

#include <memory>

using namespace host;
using Failure = FakeEngineLibrary::Failure;

// Lets Failure serve as a QTest data column.
Q_DECLARE_METATYPE(Failure)

// The main window filled with the engine: engine start on creation, plug-ins, first-frame reveal,
// the engine's first refusal of every message and its shutdown on destroy.
class EngineWindowTest : public QObject {
    Q_OBJECT

    struct Fixture {
        // Declared first so it outlives the platform and the engine, which hold references to it;
        // members are built in this order and destroyed in reverse.
        std::vector<std::string> log;
        FakePlatform platform{log};
        FakeEngineLibrary engine{platform, log};
        EngineProject project{u"data"};
        // Built from the fixture's project and platform as they stand. A test that changes either
        // one must make a new window afterwards, as the DPI test does.
        std::unique_ptr<EngineWindow> window = std::make_unique<EngineWindow>(platform, engine, project);
    };

private Q_SLOTS:
    void cleanup() {
        // Runs after every test function. Each fixture must have destroyed its window and
        // unregistered the class by then.
        QCOMPARE(Win32Window::ActiveWindowCount(), 0);
        QVERIFY(!Win32Window::IsClassRegistered());
    }

    void startsEngineAtClientSizeAndAttachesView_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("size");
        // At 96 dpi the scale is 1, so the engine gets the logical size unchanged; at 144 it gets
        // 1.5 times that.
        QTest::newRow("96") << 96 << "1280x720";
        QTest::newRow("144") << 144 << "1920x1080";
    }

    void startsEngineAtClientSizeAndAttachesView() {
        QFETCH(int, dpi);
        QFETCH(QString, size);
        Fixture f;
        f.platform.dpi = dpi;
        f.project.entryArguments = {"x"};
        // Remade so the window sees the dpi and arguments set above; the fixture's first window
        // was built before they were set.
        f.window = std::make_unique<EngineWindow>(f.platform, f.engine, f.project);
        QVERIFY(f.window->Open(u"Tamsel Digital Library", {10, 10}, {1280, 720}));
        // A subsequence check. The view is parented and sized to the client area only after
        // plug-in registration, and the next-frame callback is set before the forced redraw.
        QVERIFY(HostTestLog::inOrder(f.log,
                                     {"CreateWindow", "CreateViewController " + size, "GetRegistrarForPlugin",
                                      "SetParent view window1", "MoveWindow view 0,0 " + size + " repaint",
                                      "SetFocus view", "SetNextFrameCallback", "ForceRedraw"}));
        // The window keeps its own copy of the project.
        QCOMPARE(f.engine.lastProject->entryArguments, std::vector<std::string>{"x"});
        // The engine's view record names the main window as its parent.
        QCOMPARE(f.platform.window(f.engine.lastView)->parent, f.window->handle());
    }

    void registersTheEightPluginsInOrder() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        // Pins both the names and their order.
        const std::vector<std::string> expected = {
            "WindowFramePlugin",  "ConnectivityPlugin", "OAuthWebViewPlugin", "AnalyticsCorePlugin",
            "LocalizationPlugin", "TextToSpeechPlugin", "PdfRendererPlugin",  "UrlLauncherPlugin"};
        QCOMPARE(f.engine.registeredPlugins, expected);
        QCOMPARE(HostPlugins().size(), size_t(8));
    }

    void hiddenUntilTheFirstFrame() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        QVERIFY(!f.platform.IsVisible(f.window->handle()));
        // The engine fake holds the callback the window set. drawFrame runs it, and that shows the
        // window exactly once.
        QVERIFY(f.engine.nextFrame);
        f.engine.drawFrame();
        QVERIFY(f.platform.IsVisible(f.window->handle()));
        QCOMPARE(HostTestLog::count(f.log, "ShowNormal"), 1);
    }

    void engineIsOfferedEveryMessageFirst() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        // The engine claims Size with result 42. The window's own size handling must then not run,
        // so no MoveWindow is logged.
        f.engine.answers[Msg::Size] = 42;
        // Cleared so the counts below see only the messages sent here.
        f.log.clear();
        QCOMPARE(f.platform.send(f.window->handle(), Msg::Size), LResult(42));
        QCOMPARE(HostTestLog::count(f.log, "MoveWindow"), 0);

        // A message the engine leaves goes on to the window's own handling.
        f.engine.answers.clear();
        // With no answer, the engine declines, and the window handles Size itself, moving the view
        // once.
        QCOMPARE(f.platform.send(f.window->handle(), Msg::Size), LResult(0));
        QCOMPARE(HostTestLog::count(f.log, "MoveWindow view"), 1);
        QCOMPARE(f.engine.offeredMessages.back(), Msg::Size);
    }

    void fontChangeReloadsSystemFonts() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        QCOMPARE(f.platform.send(f.window->handle(), Msg::FontChange), LResult(0));
        QCOMPARE(HostTestLog::count(f.log, "ReloadSystemFonts"), 1);
    }

    void destroyShutsTheEngineDownBeforeQuit() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        // Turned on so that destroying the window posts quit code 0, which the order check below
        // expects.
        f.window->SetQuitWhenDestroyed(true);
        // Shows the window before the close.
        f.engine.drawFrame();
        const WindowHandle handle = f.window->handle();
        // Close leads to DestroyWindow, and the engine controller must be gone before the quit is
        // posted.
        f.platform.send(handle, Msg::Close);
        QVERIFY(
            HostTestLog::inOrder(f.log, {"DestroyWindow window1", "DestroyViewController", "PostQuit 0"}));
        QCOMPARE(f.engine.controllersAlive, 0);
        QCOMPARE(f.window->viewController(), nullptr);
        // Messages after the destroy no longer reach an engine.
        const size_t offered = f.engine.offeredMessages.size();
        f.platform.send(handle, Msg::FontChange);
        QCOMPARE(f.engine.offeredMessages.size(), offered);

        // Dropping the window object after the destroy must not destroy the controller a second
        // time, and the class is unregistered exactly once.
        f.window.reset();
        QCOMPARE(HostTestLog::count(f.log, "DestroyViewController"), 1);
        QCOMPARE(HostTestLog::count(f.log, "UnregisterClass"), 1);
    }

    void failedEngineLeavesWindowHidden_data() {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("no controller") << Failure::NoController;
        QTest::newRow("no engine") << Failure::NoEngine;
        QTest::newRow("no view") << Failure::NoView;
    }

    void failedEngineLeavesWindowHidden() {
        QFETCH(Failure, failure);
        Fixture f;
        f.engine.failure = failure;
        // Open reports failure but still leaves a hidden window, with no plug-ins registered and
        // no view parented.
        QVERIFY(!f.window->Open(u"t", {10, 10}, {1280, 720}));
        const WindowHandle handle = f.window->handle();
        QVERIFY(handle);
        QVERIFY(!f.platform.IsVisible(handle));
        QCOMPARE(HostTestLog::count(f.log, "GetRegistrarForPlugin"), 0);
        QCOMPARE(HostTestLog::count(f.log, "SetParent"), 0);
        // A font change reaches an engine only where the controller has one.
        f.platform.send(handle, Msg::FontChange);
        QCOMPARE(HostTestLog::count(f.log, "ReloadSystemFonts"), failure == Failure::NoView ? 1 : 0);

        f.window.reset();
        // Dropping the window object destroys its hidden window, and no controller survives,
        // whichever step failed.
        QVERIFY(f.platform.window(handle)->destroyed);
        QCOMPARE(f.engine.controllersAlive, 0);
    }
};

TDL_TEST_GUILESS_MAIN(EngineWindowTest)
#include "tst_EngineWindow.moc"
