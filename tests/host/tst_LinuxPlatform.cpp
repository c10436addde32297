/*
 * Tests the main window that the Linux platform opens with the Qt engine. Each case builds a fresh
 * Fixture, which installs the window-frame table on the platform before the engine window exists.
 * Open creates a hidden top-level widget. The cases then wait with the QTRY macros for the first
 * frame to show and maximise it, and look up the engine's view by its object name to check
 * geometry, painting, focus, fonts and closing. The dark title-bar property follows an environment
 * variable, which cleanup unsets so no case leaks it into the next.
 */
#include "EngineWindow.h"
#include "HostEntry.h"
#include "TestEnvironment.h"
#include "WindowFrame.h"
#include "engine/QtEngineLibrary.h"
#include "platform/LinuxPlatform.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace host;

// The main window on the Linux platform with the Qt engine running a stub application: hidden
// until the first frame, framed by the application through the window-frame table, the view
// filling the window, and closing shutting the engine down.
class LinuxPlatformTest : public QObject {
    Q_OBJECT

    struct FontChangeCounter : QObject {
        // Number of application font change events seen by the watched object.
        int count = 0;
        // Returns false so that the event still reaches its target after being counted.
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::ApplicationFontChange ? 1 : 0;
            return false;
        }
    };

    // Counts events of the one type chosen at construction and never consumes them.
    struct EventCounter : QObject {
        QEvent::Type type;
        int count = 0;
        explicit EventCounter(QEvent::Type counted) : type(counted) {}
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == type ? 1 : 0;
            return false;
        }
    };

    // Sorts the view's paint events by whether the top-level window was visible when each arrived,
    // so a paint of the hidden view can be told apart from one made after the reveal.
    struct PaintCounter : QObject {
        QWidget* window;
        int whileHidden = 0;
        int whileShown = 0;
        explicit PaintCounter(QWidget* top) : window(top) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                ++(window->isVisible() ? whileShown : whileHidden);
            return false;
        }
    };

    // The window-frame table is installed before the EngineWindow is built, so the frame can take
    // over the window as soon as Open creates it. Members are destroyed in reverse order, so the
    // window goes before the engine and the platform.
    struct Fixture {
        LinuxPlatform platform{{"tst_linux_platform"}};
        QtEngineLibrary engine;
        std::unique_ptr<EngineWindow> window;
        // Defaults to the stub application's data; missingApplicationLibraryFailsTheOpen passes an
        // empty directory instead.
        explicit Fixture(const QString& dataDir = QStringLiteral(TDL_STUB_DATA_DIR)) {
            WindowFrame::instance().Install(platform);
            window =
                std::make_unique<EngineWindow>(platform, engine, EngineProject(dataDir.toStdU16String()));
        }
        // On this platform the window handle is the top-level widget itself, so it is cast
        // directly.
        QWidget* top() const { return static_cast<QWidget*>(window->handle()); }
    };

private Q_SLOTS:
    // Runs after every case, because the theme cases set this variable and each new Fixture reads
    // it.
    void cleanup() { qunsetenv("TDL_APPS_USE_LIGHT_THEME"); }

    void windowShownAfterFirstFrameAndFramedByTheApplication() {
        Fixture f;
        // Open returns before the first frame is drawn, so the window must still be hidden at this
        // point.
        QVERIFY(f.window->Open(kMainWindowTitle, kMainWindowOrigin, kMainWindowSize));
        QWidget* top = f.top();
        QVERIFY(top);
        QVERIFY(!top->isVisible());
        QCOMPARE(top->windowTitle(), QStringLiteral("Tamsel Digital Library"));
        QVERIFY(!top->windowIcon().isNull());
        // The compiled-in pixels are the icon's picture, pixel for pixel.
        const QImage picture = QImage(QStringLiteral(TDL_APP_ICON_PNG));
        QVERIFY(!picture.isNull());
        // Both images are converted to the same premultiplied format, so the comparison checks
        // pixels rather than storage formats.
        QCOMPARE(top->windowIcon()
                     .pixmap(picture.size())
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));

        // Waits on the event loop until the first frame reveals the window. The application's
        // ready callback then maximises it and sets its minimum size.
        QTRY_VERIFY(top->isVisible());
        QTRY_VERIFY(top->isMaximized());
        QCOMPARE(top->minimumSize(), QSize(1058, 668));
        // Exactly one visible top-level widget, so nothing else was shown alongside the main
        // window.
        int visible = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            visible += widget->isVisible() ? 1 : 0;
        QCOMPARE(visible, 1);

        auto* view = top->findChild<QWidget*>(QStringLiteral("tdlEngineView"));
        QVERIFY(view);
        QCOMPARE(view->parentWidget(), top);
        // Waits because the view is resized only after the maximise has been processed.
        QTRY_COMPARE(view->geometry(), top->rect());
        QVERIFY(view->property("tdlAssetsFolder").toString().endsWith(QStringLiteral("/data/assets")));
    }

    void theHiddenViewIsNotDrawnAndTheFirstFrameIsReportedOnce() {
        Fixture f;
        int firstFrames = 0;
        // Counts every first-frame report, so a repeated report would show up.
        f.engine.setFirstFrameObserver([&firstFrames] { ++firstFrames; });
        QVERIFY(f.window->Open(kMainWindowTitle, kMainWindowOrigin, kMainWindowSize));
        QWidget* top = f.top();
        auto* view = top->findChild<QWidget*>(QStringLiteral("tdlEngineView"));
        // Installed while the window is still hidden, so any paint of the hidden view would land
        // in whileHidden.
        PaintCounter paints(top);
        view->installEventFilter(&paints);

        QTRY_VERIFY(top->isVisible());
        QTRY_COMPARE(firstFrames, 1);
        QCOMPARE(paints.whileHidden, 0);
        QVERIFY(paints.whileShown > 0);
        // A forced repaint proves that later frames do not count as first frames. The short wait
        // gives a stray second report time to arrive before the count is checked.
        view->update();
        QTRY_VERIFY(paints.whileShown > 1);
        QTest::qWait(20);
        QCOMPARE(firstFrames, 1);
    }

    void viewFollowsTheWindowSize() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        QWidget* top = f.top();
        QTRY_VERIFY(top->isMaximized());
        // The window leaves the maximised state first, so the explicit resize can take effect.
        top->showNormal();
        top->resize(1500, 900);
        auto* view = top->findChild<QWidget*>(QStringLiteral("tdlEngineView"));
        QTRY_COMPARE(top->size(), QSize(1500, 900));
        QTRY_COMPARE(view->geometry(), QRect(0, 0, 1500, 900));
    }

    void activationKeepsTheFocusInsideTheView() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        QTRY_VERIFY(f.top()->isVisible());
        auto* view = f.top()->findChild<QWidget*>(QStringLiteral("tdlEngineView"));
        auto* field = new QLineEdit(view);
        field->show();
        field->setFocus();
        QCOMPARE(view->focusWidget(), field);

        // A synthetic activation sent straight to the top-level widget must leave focus on the
        // field inside the view.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(f.top(), &activate);
        QCOMPARE(view->focusWidget(), field);
    }

    void addedFontsReachTheApplicationsWidgets() {
        const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        // The font is added from a fixed system path, so the case is skipped where that file is
        // absent.
        if (!QFile::exists(font))
            QSKIP("no DejaVu font on this machine");
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        auto* view = f.top()->findChild<QWidget*>(QStringLiteral("tdlEngineView"));
        // The first label found inside the view belongs to the stub application.
        auto* label = view->findChild<QLabel*>();
        QVERIFY(label);
        FontChangeCounter counter;
        label->installEventFilter(&counter);
        const int id = QFontDatabase::addApplicationFont(font);
        QVERIFY(id >= 0);
        // The font change reaches the label asynchronously, hence the QTRY. The font is removed
        // afterwards so that later cases see the usual font set.
        QTRY_VERIFY(counter.count > 0);
        QFontDatabase::removeApplicationFont(id);
    }

    void closeFromAWidgetInsideTheView() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        f.window->SetQuitWhenDestroyed(true);
        // QPointer becomes null once the widget is deleted, which lets the case wait for the
        // deferred deletion.
        QPointer<QWidget> top = f.top();
        QTRY_VERIFY(top->isVisible());
        auto* view = top->findChild<QWidget*>(QStringLiteral("tdlEngineView"));
        auto* button = new QPushButton(QStringLiteral("Quit"), view);
        // The close starts inside a child of the view, so the window is closed while one of its
        // own descendants is handling a click.
        QObject::connect(button, &QPushButton::clicked, button, [button] { button->window()->close(); });
        button->show();
        QTest::mouseClick(button, Qt::LeftButton);
        // The close clears the handle synchronously, while the widget itself is deleted later.
        QCOMPARE(f.window->handle(), nullptr);
        QTRY_VERIFY(!top);
    }

    void closingDestroysTheEngineAndTheWindow() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        f.window->SetQuitWhenDestroyed(true);
        QPointer<QWidget> top = f.top();
        QTRY_VERIFY(top->isVisible());
        QPointer<QWidget> view = top->findChild<QWidget*>(QStringLiteral("tdlEngineView"));
        // The application learns of its end while its view stands: the view is closed before it goes.
        EventCounter closes(QEvent::Close);
        view->installEventFilter(&closes);

        // The closing order checked below: handle and controller cleared at once, the view closed
        // exactly once, then both widgets hidden and later deleted.
        top->close();
        QCOMPARE(f.window->handle(), nullptr);
        QCOMPARE(f.window->viewController(), nullptr);
        QCOMPARE(closes.count, 1);
        // Right after the close, the view still exists but is hidden; its deletion happens on the
        // event loop.
        QVERIFY(view && !view->isVisible());
        QVERIFY(!top->isVisible());
        QTRY_VERIFY(!view);
        QTRY_VERIFY(!top);
        // The window class stays registered while the EngineWindow object lives and is
        // unregistered only when that object is destroyed.
        QVERIFY(Win32Window::IsClassRegistered());
        f.window.reset();
        QVERIFY(!Win32Window::IsClassRegistered());
    }

    void missingApplicationLibraryFailsTheOpen() {
        QTemporaryDir empty;
        // The empty temporary directory holds no application library, so loading it fails.
        Fixture f(empty.path());
        // The warning is expected; ignoreMessage keeps it from failing the case.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("application library could not be loaded"));
        QVERIFY(!f.window->Open(u"t", {10, 10}, {1280, 720}));
        // Even a failed Open leaves a hidden top-level widget, which is deleted only together with
        // the EngineWindow.
        QPointer<QWidget> top = f.top();
        QVERIFY(top);
        QVERIFY(!top->isVisible());
        f.window.reset();
        QTRY_VERIFY(!top);
    }

    // The value "0" means dark and "1" means light. A value that is not a number leaves the
    // property unset, which is an invalid QVariant.
    void titleBarFollowsTheThemeSetting_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QVariant>("dark");
        QTest::newRow("dark") << QByteArray("0") << QVariant(true);
        QTest::newRow("light") << QByteArray("1") << QVariant(false);
        QTest::newRow("unreadable") << QByteArray("light please") << QVariant();
    }

    void titleBarFollowsTheThemeSetting() {
        QFETCH(QByteArray, value);
        QFETCH(QVariant, dark);
        qputenv("TDL_APPS_USE_LIGHT_THEME", value);
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        QCOMPARE(f.top()->property("tdlDarkTitleBar"), dark);

        // A theme change of the desktop reaches the window as a colourisation change.
        qputenv("TDL_APPS_USE_LIGHT_THEME", "0");
        QEvent themeChange(QEvent::ThemeChange);
        // After the variable is switched to dark, a ThemeChange event makes the window read it
        // again, whatever row the case started from.
        QApplication::sendEvent(f.top(), &themeChange);
        QCOMPARE(f.top()->property("tdlDarkTitleBar"), QVariant(true));
    }

    // The session bus connects in the background: a window that asked for the theme before it was
    // there gets its title bar once the answer can be read.
    void themeAskedBeforeTheBusIsAskedAgain() {
        Fixture f;
        QVERIFY(f.window->Open(u"t", {10, 10}, {1280, 720}));
        // The variable is unset by cleanup, so no answer exists yet and the property stays
        // invalid.
        QCOMPARE(f.top()->property("tdlDarkTitleBar"), QVariant());
        qputenv("TDL_APPS_USE_LIGHT_THEME", "0");
        // No event is sent here: the window asks again by itself once the setting can be read, so
        // QTRY polls.
        QTRY_COMPARE(f.top()->property("tdlDarkTitleBar"), QVariant(true));
    }

    // Valid UTF-8 passes through unchanged. Malformed sequences and the empty argument all give an
    // empty string, yet still keep their place in the list.
    void commandLineArgumentsAsUtf16_data() {
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("ASCII") << QByteArray("--flag") << QByteArray("--flag");
        QTest::newRow("accents") << QByteArray("tr\xc3\xa8s") << QByteArray("tr\xc3\xa8s");
        QTest::newRow("four bytes") << QByteArray("\xf0\x9f\x93\x96") << QByteArray("\xf0\x9f\x93\x96");
        QTest::newRow("stray byte") << QByteArray("a\xff") << QByteArray();
        QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QByteArray();
        QTest::newRow("cut short") << QByteArray("\xe2\x82") << QByteArray();
        QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void commandLineArgumentsAsUtf16() {
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, utf8);
        // The program name is dropped, so four inputs give three outputs. The tested argument sits
        // between two fixed ones, which shows it neither shifts nor swallows its neighbours.
        LinuxPlatform platform({"program", "first", argument.toStdString(), "last"});
        const std::vector<std::string> arguments = CollectEntryArguments(platform);
        QCOMPARE(arguments.size(), size_t(3));
        QCOMPARE(arguments[0], std::string("first"));
        QCOMPARE(QByteArray::fromStdString(arguments[1]), utf8);
        QCOMPARE(arguments[2], std::string("last"));
    }
};

TDL_TEST_MAIN(LinuxPlatformTest)
#include "tst_LinuxPlatform.moc"
