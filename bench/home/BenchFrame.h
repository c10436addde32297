#pragma once

#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/ConnectivityProvider.h"
#include "Providers/NetworkStateMonitor.h"
#include "Services/BackendFrame.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/SecretStore.h"
#include "store/VornX.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>

// A network that is always up: the benchmarks run against a local backend.
class OnlineMonitor : public NetworkStateMonitor {
public:
    State currentState() const override { return State::Online; }
};

// What the home benchmarks share: a private home folder, demo-backend in a process of its own (so
// that drawing its covers and writing its answers costs the measured process nothing), the demo
// account signed in, and helpers to wait and to read the memory.
struct BenchFrame {
    QTemporaryDir home;
    QProcess backend;

    ~BenchFrame() {
        backend.kill();
        backend.waitForFinished();
    }

    bool start(int shelf) {
        QStandardPaths::setTestModeEnabled(true);
        registerStoredRecordAdapters();
        vorn::VornX::initInDocuments((home.path() + QStringLiteral("/Documents")).toStdString());
        backend.start(QStringLiteral(TDL_DEMO_BACKEND), {QStringLiteral("--port"), QStringLiteral("0"),
                                                         QStringLiteral("--shelf"), QString::number(shelf)});
        if (!backend.waitForStarted())
            return false;
        static const QRegularExpression serving(QStringLiteral("serving (http://127\\.0\\.0\\.1:\\d+/api/)"));
        QRegularExpressionMatch match;
        QElapsedTimer timer;
        timer.start();
        while (!match.hasMatch() && timer.elapsed() < 20000) {
            backend.waitForReadyRead(1000);
            while (backend.canReadLine())
                if (const auto line = serving.match(QString::fromUtf8(backend.readLine())); line.hasMatch())
                    match = line;
        }
        if (!match.hasMatch())
            return false;
        BackendFrame::setApiRoot(QUrl(match.captured(1)));
        ConnectivityProvider::setMonitorFactory([] { return std::make_unique<OnlineMonitor>(); });
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        QFile::remove(CustomSharedPreference::filePath());
        set(QStringLiteral("userIdentity"), QStringLiteral("demoIdentity7"));
        set(QStringLiteral("userCredential"), QStringLiteral("demoCredential7Secret"));
        set(QStringLiteral("userID"), QStringLiteral("7"));
        return true;
    }

    static void set(const QString& key, const QString& value) {
        CustomSharedPreference preference;
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            co_await preference.setSPValue(key, value);
            done = true;
        };
        run();
        waitUntil([&] { return done; }, 5000);
    }

    // Runs the event loop until the condition holds; false after the time limit. The widgets
    // deleted later are deleted on the way, as the application's own loop does (a loop driven from
    // here, outside exec(), would otherwise keep them all).
    static bool waitUntil(const std::function<bool()>& condition, int limitMs) {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > limitMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    // Waits until the window is on screen and drawn: its first frame is not what is measured.
    static bool waitForFirstFrame(QWidget* window, int limitMs) {
        struct PaintWatch : QObject {
            bool painted = false;
            bool eventFilter(QObject*, QEvent* event) override {
                painted = painted || event->type() == QEvent::Paint;
                return false;
            }
        } watch;
        window->installEventFilter(&watch);
        const bool shown = waitUntil(
            [&] { return window->windowHandle() && window->windowHandle()->isExposed() && watch.painted; },
            limitMs);
        window->removeEventFilter(&watch);
        return shown;
    }

    // A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
    static double memoryMb(const char* field) {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith(field))
                return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toDouble() / 1024.0;
        return -1;
    }
};

// Measures how long the event loop goes without running a 1 ms timer: the longest frame.
class FrameProbe : public QObject {
public:
    FrameProbe() {
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const double gap = double(now - m_last) / 1e6;
            if (m_onTick)
                m_onTick(gap, gap > m_longest);
            m_longest = std::max(m_longest, gap);
            m_last = now;
        });
    }
    void start() {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double stop() {
        m_timer.stop();
        const double gap = double(m_clock.nsecsElapsed() - m_last) / 1e6;
        if (m_onTick)
            m_onTick(gap, gap > m_longest);
        m_longest = std::max(m_longest, gap);
        return m_longest;
    }
    // Called at every turn with its length and whether it is the longest so far (a trace of what
    // ran in the longest frame).
    void setOnTick(std::function<void(double gapMs, bool longest)> onTick) { m_onTick = std::move(onTick); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longest = 0;
    std::function<void(double, bool)> m_onTick;
};
