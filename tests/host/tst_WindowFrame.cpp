/*
 * Tests WindowFrame, a process-wide instance that is installed on the platform and then acts on
 * windows of the Win32Window class as they are created. The application reaches it only through
 * the function table returned by tdlFindWindowFrameApi. The Fixture installs the frame before
 * building the window and destroys the window in its destructor, so the frame forgets it between
 * cases. Ready callbacks are posted once the window is revealed and run only when FakePlatform
 * delivers posted messages. The table's setters act on the current main window and do nothing
 * while there is none.
 */
#include "FakePlatform.h"
#include "HostTestLog.h"
#include "TdlAbiLookup.h"
#include "TestEnvironment.h"
#include "Win32Window.h"
#include "WindowFrame.h"

#include <QtTest>

#include <memory>

using namespace host;

Q_DECLARE_METATYPE(host::Point)
Q_DECLARE_METATYPE(host::Rect)
Q_DECLARE_METATYPE(host::Size)

// The window-frame component through its exported function table: it takes over the main window
// when it is created, centres it, reports it ready once shown, and applies the application's
// minimum size, title and maximise.
class WindowFrameTest : public QObject {
    Q_OBJECT

    struct Fixture {
        std::vector<std::string> log;
        FakePlatform platform{log};
        std::unique_ptr<Win32Window> window;
        Fixture() {
            WindowFrame::instance().Install(platform);
            window = std::make_unique<Win32Window>(platform);
        }
        // Destroys the window before the fake platform and the log it writes to.
        ~Fixture() { window.reset(); }
        FakePlatform::Window* main() { return platform.window(window->handle()); }
    };

    // Ready callback that increments the int passed as its context.
    static void countCall(void* context) { ++*static_cast<int*>(context); }

    // Ready callback that does what an application would: set an unscaled minimum size, set the
    // title and maximise.
    static void applyFrame(void*) {
        const TdlWindowFrameApi* api = tdlFindWindowFrameApi();
        api->setMinimumSize(1058, 668);
        api->setTitle(u"Tamsel Digital Library");
        api->maximize();
    }

private Q_SLOTS:
    void tableIsExportedByName() {
        const TdlWindowFrameApi* api = tdlFindWindowFrameApi();
        QVERIFY(api);
        QCOMPARE(api->structSize, uint32_t(sizeof(TdlWindowFrameApi)));
        QVERIFY(api->onWindowReady && api->setMinimumSize && api->setTitle && api->maximize);
        // This program carries no version block.
        QCOMPARE(tdlFindVersionInfo(), nullptr);
    }

    // The 1280x720 window is centred in the work area of the monitor under the cursor. For the
    // primary monitor, (1920-1280)/2 = 320 and (1040-720)/2 = 160, giving 320,160 to 1600,880. A
    // work area smaller than the window gives a negative origin: (1024-1280)/2 = -128 and
    // (700-720)/2 = -10.
    void centresOnTheMonitorUnderThePointer_data() {
        QTest::addColumn<Point>("cursor");
        QTest::addColumn<Rect>("workArea");
        QTest::addColumn<Rect>("placed");
        QTest::newRow("primary") << Point{100, 100} << Rect{0, 0, 1920, 1040} << Rect{320, 160, 1600, 880};
        QTest::newRow("second monitor")
            << Point{2500, 300} << Rect{1920, 0, 4480, 1400} << Rect{2560, 340, 3840, 1060};
        QTest::newRow("smaller than the window")
            << Point{5, 5} << Rect{0, 0, 1024, 700} << Rect{-128, -10, 1152, 710};
    }

    void centresOnTheMonitorUnderThePointer() {
        QFETCH(Point, cursor);
        QFETCH(Rect, workArea);
        QFETCH(Rect, placed);
        Fixture f;
        f.platform.cursor = cursor;
        f.platform.workArea = workArea;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        QCOMPARE(f.main()->rect, placed);
        QCOMPARE(WindowFrame::instance().mainWindow(), f.window->handle());
    }

    void readyOnlyAfterTheWindowIsShown() {
        Fixture f;
        const TdlWindowFrameApi* api = tdlFindWindowFrameApi();
        int calls = 0;
        api->onWindowReady(&countCall, &calls);
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        // Opening alone posts nothing that runs the callback.
        f.platform.deliverPosted();
        QCOMPARE(calls, 0);

        f.window->Reveal();
        // Run from the message loop, not inside the showing.
        QCOMPARE(calls, 0);
        f.platform.deliverPosted();
        QCOMPARE(calls, 1);
        QVERIFY(WindowFrame::instance().isReady());

        // Once ready, a new callback runs at once; showing again does not repeat the old ones.
        api->onWindowReady(&countCall, &calls);
        QCOMPARE(calls, 2);
        f.window->Reveal();
        f.platform.deliverPosted();
        QCOMPARE(calls, 2);
    }

    void readyCallbackSetsMinimumSizeTitleAndMaximises_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<Size>("minimum");
        QTest::newRow("96") << 96 << Size{1058, 668};
        // The minimum size is scaled by the window's DPI: 1058 times 144/96 is 1587, and 668 times
        // 1.5 is 1002.
        QTest::newRow("144") << 144 << Size{1587, 1002};
    }

    void readyCallbackSetsMinimumSizeTitleAndMaximises() {
        QFETCH(int, dpi);
        QFETCH(Size, minimum);
        Fixture f;
        f.platform.dpi = dpi;
        tdlFindWindowFrameApi()->onWindowReady(&applyFrame, nullptr);
        QVERIFY(f.window->Open(u"", {10, 10}, {1280, 720}));
        f.window->Reveal();
        f.platform.deliverPosted();
        QCOMPARE(f.main()->minimumSize, minimum);
        QCOMPARE(QString::fromStdU16String(f.main()->title), QStringLiteral("Tamsel Digital Library"));
        QVERIFY(f.main()->maximized);
    }

    void requestsWithoutAWindowAreIgnored() {
        Fixture f;
        const TdlWindowFrameApi* api = tdlFindWindowFrameApi();
        api->setMinimumSize(1058, 668);
        // A null title is ignored, and stays ignored even once a window exists.
        api->setTitle(nullptr);
        api->maximize();
        QCOMPARE(HostTestLog::count(f.log, "SetMinimumSize"), 0);
        QCOMPARE(HostTestLog::count(f.log, "Maximize"), 0);
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        api->setTitle(nullptr);
        QCOMPARE(HostTestLog::count(f.log, "SetTitle"), 0);
    }

    void otherWindowClassesAreLeftAlone() {
        Fixture f;
        // This class uses the same window procedure but is not the main window class. The frame
        // neither centres it, so its rectangle is exactly 10,10 plus 300x200, nor takes it as the
        // main window.
        f.platform.RegisterWindowClass({u"OtherClass", &Win32Window::StaticWindowProc, 0});
        const WindowHandle other =
            f.platform.CreateTopLevelWindow(u"OtherClass", u"o", {10, 10}, {300, 200}, nullptr);
        QVERIFY(other);
        QCOMPARE(f.platform.window(other)->rect, (Rect{10, 10, 310, 210}));
        QCOMPARE(WindowFrame::instance().mainWindow(), nullptr);
        f.platform.UnregisterWindowClass(u"OtherClass");
    }

    void forgetsTheWindowWhenItIsDestroyed() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        f.window->Reveal();
        f.platform.deliverPosted();
        // Close destroys the window, and the frame drops both the window and its ready state, so a
        // later maximise reaches nothing.
        f.platform.send(f.window->handle(), Msg::Close);
        QCOMPARE(WindowFrame::instance().mainWindow(), nullptr);
        QVERIFY(!WindowFrame::instance().isReady());
        tdlFindWindowFrameApi()->maximize();
        QCOMPARE(HostTestLog::count(f.log, "Maximize"), 0);
    }
};

TDL_TEST_GUILESS_MAIN(WindowFrameTest)
#include "tst_WindowFrame.moc"
