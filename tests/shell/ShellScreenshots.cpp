// Draws the shell's screens under the real frame and writes them as PNG files: the splash, the
// loading screen and the main shell of an online start with stored credentials, the shell of an
// offline start with its no-connection page, and the about page inside the profile tab, each in
// the light and the dark theme, against the local demo backend. Usage: tdl_shell_screenshots
// [output folder].
#include "AppMain.h"
#include "BackendDouble.h"
#include "Desktop/Shell/SplashScreenDesktop.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "MyApp.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/DarkThemeProvider.h"
#include "Providers/Providers.h"
#include "Services/BackendFrame.h"
#include "Shared/Navigator.h"
#include "ShellFixture.h"
#include "TestEnvironment.h"
#include "ThemeApp.h"
#include "Utils/AppPaths.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {
QString g_out;
int g_written = 0;

void settle(int ms = 150) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

void shoot(QWidget* window, const QString& name) {
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (window->grab().save(path)) {
        ++g_written;
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    }
}

// One run of the frame in a window of its own, in the given theme.
struct Run {
    QWidget window;
    MyApp* app;
    explicit Run(bool dark) {
        window.resize(1440, 900);
        // The entry runs once per process (it registers the store's adapters); later runs build
        // the frame alone.
        static bool entered = false;
        if (!entered) {
            entered = true;
            app = AppMain::main(&window);
        } else {
            app = new MyApp(&window);
            auto* layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(app);
        }
        app->providers()->get<DarkThemeProvider>()->setDarkTheme(dark);
        window.show();
    }
    Navigator* root() const { return app->themeApp()->rootNavigator(); }
    QString top() const { return ShellFixture::topName(root()); }
};

// The splash's pictures are read off the UI thread, after its first frame is drawn. A splash of the
// same size drawn beforehand has them read, and the one that is shot draws them at once.
void readSplashPictures() {
    QWidget window;
    window.resize(1440, 900);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SplashScreenDesktop());
    window.show();
    settle(300);
}

void onlineStart(bool dark, const QString& suffix) {
    ShellFixture::clearPreferences();
    const BackendDouble::User& demo = BackendDouble::demoAccount();
    ShellFixture::store(QStringLiteral("userIdentity"), demo.identity);
    ShellFixture::store(QStringLiteral("userCredential"), demo.credential);
    ShellFixture::store(QStringLiteral("userID"), QString::number(demo.id));
    ShellFixture::startOnline(true);
    Run run(dark);
    // The splash before its decision runs, with the texts that follow its first frame.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (auto* splash = qobject_cast<SplashScreenDesktop*>(run.root()->currentPage()))
        splash->showTexts();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    shoot(&run.window, QStringLiteral("splash-") + suffix);
    waitFor([&] { return run.top() == QLatin1String("VerticalNavigationBarScreenDesktop"); });
    settle(400);
    shoot(&run.window, QStringLiteral("shell-") + suffix);
    auto* shell = qobject_cast<VerticalNavigationBarScreenDesktop*>(run.root()->currentPage());
    if (shell) {
        shell->selectTab(3);
        if (auto* profile = qobject_cast<Navigator*>(shell->currentPage()))
            profile->pushNamed(QStringLiteral("AboutScreen"));
        settle(300);
        shoot(&run.window, QStringLiteral("about-") + suffix);
    }
}

void offlineStart(bool dark, const QString& suffix) {
    ShellFixture::clearPreferences();
    ShellFixture::store(QStringLiteral("userIdentity"), QStringLiteral("demo-identity"));
    ShellFixture::startOnline(false);
    Run run(dark);
    waitFor([&] { return run.top() == QLatin1String("VerticalNavigationBarScreenDesktop"); });
    settle(400);
    shoot(&run.window, QStringLiteral("no-connection-") + suffix);
}
} // namespace

int main(int argc, char** argv) {
    TestEnvironment::prepare();
    QApplication application(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath() + QStringLiteral("/screenshots");
    QDir().mkpath(g_out);
#ifdef TDL_BUNDLE_DATA_DIR
    if (QFileInfo::exists(QStringLiteral(TDL_BUNDLE_DATA_DIR "/assets")))
        AppPaths::setDataDirForTesting(QStringLiteral(TDL_BUNDLE_DATA_DIR));
#endif
    // The demo backend.
    BackendDouble backend;
    if (!backend.start()) {
        std::fprintf(stderr, "the demo backend cannot listen\n");
        return 1;
    }
    BackendFrame::setApiRoot(backend.apiRoot());
    readSplashPictures();
    for (bool dark : {false, true}) {
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        onlineStart(dark, suffix);
        offlineStart(dark, suffix);
    }
    return g_written == 8 ? 0 : 1;
}
