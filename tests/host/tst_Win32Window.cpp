/*
 * Tests Win32Window against FakePlatform, which records each platform call as a string in a shared
 * log that HostTestLog searches, counts and checks for order. Each case opens a window and then
 * drives it with messages sent through the fake. The checks cover scaling, visibility, title-bar
 * mode, content sizing and focus, and teardown. The window class is shared by all Win32Window
 * objects: the first Open registers it and destroying the last object unregisters it. cleanup
 * asserts after every case that no object remains and the class is gone, so each case must destroy
 * its windows before returning.
 */
#include "FakePlatform.h"
#include "HostTestLog.h"
#include "TestEnvironment.h"
#include "Win32Window.h"

#include <QtTest>

#include <memory>

using namespace host;

// Lets std::optional<uint32_t> serve as a QTest data column.
Q_DECLARE_METATYPE(std::optional<uint32_t>)

// The general top-level window against the recording platform: DPI scaling, the title bar,
// the message table and the lifetime of the window class.
class Win32WindowTest : public QObject {
    Q_OBJECT

    // A window whose AfterCreate/BeforeDestroy calls are logged.
    class LoggingWindow : public Win32Window {
    public:
        // The log is held by reference, so it must outlive the window; each case declares the log
        // first.
        LoggingWindow(Platform& platform, std::vector<std::string>& log) : Win32Window(platform), log_(log) {}
        ~LoggingWindow() override { log_.push_back("~LoggingWindow"); }

    protected:
        // Returning true lets Open succeed. Both hooks only log, so their order can be checked
        // against the platform calls.
        bool AfterCreate() override {
            log_.push_back("AfterCreate");
            return true;
        }
        void BeforeDestroy() override { log_.push_back("BeforeDestroy"); }

    private:
        std::vector<std::string>& log_;
    };

private Q_SLOTS:
    void cleanup() {
        QCOMPARE(Win32Window::ActiveWindowCount(), 0);
        QVERIFY(!Win32Window::IsClassRegistered());
    }

    // Origin and size are scaled by dpi/96 and the fraction is dropped. At 120, 10 becomes 12.5
    // and is cut to 12, while 1280 becomes 1600. At 168, 10 times 1.75 is 17.5, which gives 17.
    void scalesOriginAndSizeByMonitorDpi_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("created");
        QTest::newRow("96") << 96 << "10,10 1280x720";
        QTest::newRow("120") << 120 << "12,12 1600x900";
        QTest::newRow("144") << 144 << "15,15 1920x1080";
        QTest::newRow("168") << 168 << "17,17 2240x1260";
    }

    void scalesOriginAndSizeByMonitorDpi() {
        QFETCH(int, dpi);
        QFETCH(QString, created);
        std::vector<std::string> log;
        FakePlatform platform(log);
        platform.dpi = dpi;
        {
            Win32Window window(platform);
            QVERIFY(window.Open(u"Tamsel Digital Library", {10, 10}, {1280, 720}));
            // The monitor is chosen by the unscaled origin.
            QVERIFY(HostTestLog::find(log, "MonitorDpiAt 10,10") >= 0);
            const int at = HostTestLog::find(log, "CreateWindow");
            QVERIFY(at >= 0);
            // The created entry ends with the scaled origin and size.
            QVERIFY2(QString::fromStdString(log[at]).endsWith(created), log[at].c_str());
            // Created hidden.
            QVERIFY(!platform.IsVisible(window.handle()));
        }
    }

    void revealShowsOnceAndReportsEarlierVisibility() {
        std::vector<std::string> log;
        FakePlatform platform(log);
        Win32Window window(platform);
        QVERIFY(window.Open(u"t", {10, 10}, {800, 600}));
        // Reveal returns whether the window was already visible before the call: false the first
        // time, true after that.
        QVERIFY(!window.Reveal());
        QVERIFY(platform.IsVisible(window.handle()));
        QVERIFY(window.Reveal());
    }

    void titleBarFollowsAppsUseLightTheme_data() {
        QTest::addColumn<std::optional<uint32_t>>("value");
        QTest::addColumn<int>("calls");
        QTest::addColumn<bool>("dark");
        // An unreadable setting makes no title-bar call at all. Any readable value other than 0
        // counts as light, as the row with 7 shows.
        QTest::newRow("unreadable") << std::optional<uint32_t>() << 0 << false;
        QTest::newRow("0 dark") << std::optional<uint32_t>(0) << 1 << true;
        QTest::newRow("1 light") << std::optional<uint32_t>(1) << 1 << false;
        QTest::newRow("other light") << std::optional<uint32_t>(7) << 1 << false;
    }

    void titleBarFollowsAppsUseLightTheme() {
        QFETCH(std::optional<uint32_t>, value);
        QFETCH(int, calls);
        QFETCH(bool, dark);
        std::vector<std::string> log;
        FakePlatform platform(log);
        platform.appsUseLightTheme = value;
        Win32Window window(platform);
        QVERIFY(window.Open(u"t", {10, 10}, {800, 600}));
        FakePlatform::Window* created = platform.window(window.handle());
        QCOMPARE(created->darkTitleBarCalls, calls);
        QCOMPARE(created->darkTitleBar, dark);
    }

    void colourisationChangeReappliesTheme() {
        std::vector<std::string> log;
        FakePlatform platform(log);
        platform.appsUseLightTheme = 1;
        Win32Window window(platform);
        QVERIFY(window.Open(u"t", {10, 10}, {800, 600}));
        FakePlatform::Window* created = platform.window(window.handle());
        QVERIFY(!created->darkTitleBar);

        platform.appsUseLightTheme = 0;
        // The colourisation message is handled, returning 0, and applies the theme again from a
        // fresh read.
        QCOMPARE(platform.send(window.handle(), Msg::DwmColorizationColorChanged), LResult(0));
        QVERIFY(created->darkTitleBar);

        // Unreadable now: the title bar keeps its mode.
        platform.appsUseLightTheme.reset();
        platform.send(window.handle(), Msg::DwmColorizationColorChanged);
        QVERIFY(created->darkTitleBar);
        // Two calls in all: one from Open and one from the change to dark. The unreadable read
        // adds none.
        QCOMPARE(created->darkTitleBarCalls, 2);
    }

    void contentChildFollowsSizeAndActivation() {
        std::vector<std::string> log;
        FakePlatform platform(log);
        Win32Window window(platform);
        QVERIFY(window.Open(u"t", {10, 10}, {800, 600}));

        // Without content, size and activation do nothing to children.
        platform.send(window.handle(), Msg::Size);
        platform.send(window.handle(), Msg::Activate, 1);
        QCOMPARE(HostTestLog::count(log, "SetFocus"), 0);

        const WindowHandle content = platform.createChild("content");
        // Attaching reparents the content, sizes it to the window's rectangle and gives it focus.
        window.AttachContent(content);
        QCOMPARE(platform.window(content)->parent, window.handle());
        QCOMPARE(platform.window(content)->rect, (Rect{0, 0, 800, 600}));
        QVERIFY(platform.window(content)->focused);

        // Only the fake's rectangle is changed here. The Size message makes the window pass that
        // size on to the content with a repainting move.
        platform.window(window.handle())->rect = {0, 0, 1000, 700};
        log.clear();
        QCOMPARE(platform.send(window.handle(), Msg::Size), LResult(0));
        QCOMPARE(HostTestLog::toList(log), QStringList{"MoveWindow content 0,0 1000x700 repaint"});

        // Activation with wParam 1 gives focus back to the content.
        platform.window(content)->focused = false;
        QCOMPARE(platform.send(window.handle(), Msg::Activate, 1), LResult(0));
        QVERIFY(platform.window(content)->focused);
    }

    void dpiChangeTakesSuggestedRectangle() {
        std::vector<std::string> log;
        FakePlatform platform(log);
        Win32Window window(platform);
        QVERIFY(window.Open(u"t", {10, 10}, {800, 600}));
        Rect suggested{2000, 40, 3000, 790};
        // wParam carries the new DPI of 144 in both halves, and lParam points to the suggested
        // rectangle, which the window takes exactly as given.
        QCOMPARE(platform.send(window.handle(), Msg::DpiChanged, (144 << 16) | 144,
                               reinterpret_cast<LParam>(&suggested)),
                 LResult(0));
        QCOMPARE(platform.WindowRect(window.handle()), suggested);
    }

    void messagesWithoutObjectGetDefaultProcessing() {
        std::vector<std::string> log;
        FakePlatform platform(log);
        const WindowHandle stray = platform.createChild("stray");
        // No object bound: the close goes to default processing, which destroys the window.
        QCOMPARE(Win32Window::StaticWindowProc(platform, stray, Msg::Close, 0, 0), LResult(0));
        QVERIFY(platform.window(stray)->destroyed);
    }

    void destroyPostsQuitOnlyWhenAsked_data() {
        QTest::addColumn<bool>("quitWhenDestroyed");
        QTest::newRow("quit") << true;
        QTest::newRow("no quit") << false;
    }

    void destroyPostsQuitOnlyWhenAsked() {
        QFETCH(bool, quitWhenDestroyed);
        std::vector<std::string> log;
        FakePlatform platform(log);
        auto window = std::make_unique<LoggingWindow>(platform, log);
        QVERIFY(window->Open(u"t", {10, 10}, {800, 600}));
        window->SetQuitWhenDestroyed(quitWhenDestroyed);
        const WindowHandle handle = window->handle();

        // Close destroys the window at once and clears the handle. The quit is posted rather than
        // sent, so it appears only when posted messages are delivered.
        platform.send(handle, Msg::Close);
        QVERIFY(platform.window(handle)->destroyed);
        QCOMPARE(window->handle(), nullptr);
        // The result of delivering the posted messages matches the quit setting.
        QCOMPARE(platform.deliverPosted(), quitWhenDestroyed);
        QCOMPARE(HostTestLog::count(log, "DestroyWindow"), 1);
        // The object still exists: the class stays registered until it is gone.
        QVERIFY(Win32Window::IsClassRegistered());
        QCOMPARE(HostTestLog::count(log, "UnregisterClass"), 0);

        // Destroying the object after its window is gone must not destroy the window a second
        // time, and the class is unregistered only after the destructor has run.
        window.reset();
        QVERIFY(HostTestLog::inOrder(
            log, {"BeforeDestroy", "DestroyWindow", "~LoggingWindow", "UnregisterClass"}));
        QCOMPARE(HostTestLog::count(log, "DestroyWindow"), 1);
    }

    void classRegisteredOnceAndUnregisteredWithLastObject() {
        std::vector<std::string> log;
        FakePlatform platform(log);
        auto first = std::make_unique<Win32Window>(platform);
        auto second = std::make_unique<Win32Window>(platform);
        // The count follows objects, not open windows: both count before either one is opened.
        QCOMPARE(Win32Window::ActiveWindowCount(), 2);
        QVERIFY(first->Open(u"a", {10, 10}, {400, 300}));
        QVERIFY(second->Open(u"b", {10, 10}, {400, 300}));
        QCOMPARE(platform.registrations(), 1);

        first.reset();
        QVERIFY(Win32Window::IsClassRegistered());
        QCOMPARE(HostTestLog::count(log, "UnregisterClass"), 0);

        second.reset();
        QCOMPARE(HostTestLog::count(log, "UnregisterClass"), 1);
        QVERIFY(!platform.isClassRegistered(u"TamselDigitalLibraryWindow"));

        // A later window registers the class again.
        Win32Window third(platform);
        QVERIFY(third.Open(u"c", {10, 10}, {400, 300}));
        QCOMPARE(platform.registrations(), 2);
    }

    void reopeningTearsDownTheEarlierWindow() {
        std::vector<std::string> log;
        FakePlatform platform(log);
        LoggingWindow window(platform, log);
        QVERIFY(window.Open(u"a", {10, 10}, {400, 300}));
        const WindowHandle first = window.handle();
        // Opening again destroys the first window before creating a second one with a new handle.
        QVERIFY(window.Open(u"b", {10, 10}, {400, 300}));
        QVERIFY(platform.window(first)->destroyed);
        QVERIFY(window.handle() != first);
    }

    void failedCreationAppliesNoTheme() {
        std::vector<std::string> log;
        FakePlatform platform(log);
        // Creation fails while a dark theme would be readable, so any theme read or AfterCreate
        // call would show in the log.
        platform.failCreateWindow = true;
        platform.appsUseLightTheme = 0;
        {
            LoggingWindow window(platform, log);
            QVERIFY(!window.Open(u"t", {10, 10}, {800, 600}));
            QCOMPARE(window.handle(), nullptr);
        }
        QCOMPARE(HostTestLog::count(log, "ReadAppsUseLightTheme"), 0);
        QCOMPARE(HostTestLog::count(log, "AfterCreate"), 0);
    }
};

TDL_TEST_GUILESS_MAIN(Win32WindowTest)
#include "tst_Win32Window.moc"
