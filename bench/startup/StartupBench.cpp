// Start to first frame of the real bundle against a bare Qt Widgets window, side by side in one
// run, under Xvfb (started here when no display is set) and offscreen. Each round starts every
// program once, in alternating order, and times from the start of the process to its first-frame
// line; the figures are medians over the rounds. The bundle runs with a fresh home folder (the
// sign-in path, no stored data) and closes itself from its first frame (TDL_HOST_AUTOCLOSE_MS: a
// bundle of a developer build).
// Usage: bench_startup [--quick] [--rounds N] [--platform xcb|offscreen|both] [--bundle PATH]...
//        (several --bundle options compare bundles, e.g. one built before a change)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Bounds both the wait for the first-frame line and the wait for the process to end, in
// milliseconds; a program that prints nothing for 60 seconds counts as having no first frame.
constexpr int kTimeoutMs = 60000;

// One measured program: the marker is the text its first-frame line carries, the environment is
// shared by all programs of one platform, and times and failures gather over the rounds of that
// platform.
struct Program {
    QString label;
    QString path;
    QByteArray marker;
    QProcessEnvironment environment;
    std::vector<double> times;
    int failures = 0;
};

// Milliseconds from the start of the process to the marker in its output; nothing when the
// marker never came. The process is left to end by itself (both close after their first frame).
std::optional<double> timeToFirstFrame(const Program& program, bool* cleanExit) {
    // Standard error is merged into standard output, because both programs print their first-frame
    // line on standard error.
    QProcess process;
    process.setProgram(program.path);
    process.setProcessEnvironment(program.environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray output;
    std::optional<double> elapsed;
    QElapsedTimer timer;
    timer.start();
    process.start();
    // Output is read as it comes until the marker appears or the time runs out; the clock starts
    // just before the process starts, so start-up of the process itself is counted.
    while (!elapsed && timer.elapsed() < kTimeoutMs) {
        // Waits only for what is left of the 60 seconds; a false result means no further output
        // came in that time, for example because the process ended, and ends the loop with no
        // time.
        if (!process.waitForReadyRead(int(kTimeoutMs - timer.elapsed())))
            break;
        output += process.readAllStandardOutput();
        // The marker is searched in all output gathered so far, so a line split across two reads
        // is still found.
        if (output.contains(program.marker))
            elapsed = double(timer.nsecsElapsed()) / 1e6;
    }
    // After the marker the program is given whatever is left of the time out, but at least one
    // second, to close by itself; past that it is killed so the next start finds no leftover
    // process.
    if (!process.waitForFinished(int(qMax<qint64>(1000, kTimeoutMs - timer.elapsed())))) {
        process.kill();
        process.waitForFinished();
    }
    output += process.readAllStandardOutput();
    *cleanExit = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    // The last 2000 bytes of the output are printed to help find why a start had no first frame or
    // did not end cleanly.
    if (!elapsed || !*cleanExit)
        std::fprintf(stderr, "%s: %s (exit %d)\n%s\n", qPrintable(program.label),
                     elapsed ? "exit not clean" : "no first frame", process.exitCode(),
                     output.right(2000).constData());
    return elapsed;
}

// Sorts a copy and takes the middle value, or the mean of the two middle values for an even count:
// {4, 1, 3, 2} sorts to {1, 2, 3, 4}, middle is 2, giving (2 + 3) / 2 = 2.5. An empty list gives
// 0, which the ratio below reads as no baseline.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

QString loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    // Keeps the first three space-separated fields of the Linux load file, the 1, 5 and 15 minute
    // load averages; "?" when the file cannot be read.
    return QString::fromLatin1(file.readAll()).section(' ', 0, 2);
}

// A private X server for the run; stopped when the object goes.
class VirtualDisplay {
public:
    // Asks the server to end, waits up to three seconds, then kills it; nothing is done when it
    // was never started or has already ended.
    ~VirtualDisplay() {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(3000))
                server_.kill();
        }
    }

    // The display name, or nothing when no server could be started.
    std::optional<QString> start() {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return std::nullopt;
        // Tries display numbers 90 to 189, skipping any number whose lock file exists because
        // another server holds it.
        for (int number = 90; number < 190; ++number) {
            if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            const QString name = QStringLiteral(":%1").arg(number);
            server_.setProgram(xvfb);
            // A 1400x900 screen at 24-bit depth holds the 1280x720 windows; with no TCP listening
            // the server is reached only through its local socket.
            server_.setArguments({name, "-screen", "0", "1400x900x24", "-nolisten", "tcp"});
            server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            server_.setStandardOutputFile(QProcess::nullDevice());
            server_.start();
            // A server that cannot even be launched ends the search at once rather than trying
            // further numbers.
            if (!server_.waitForStarted())
                return std::nullopt;
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            QElapsedTimer timer;
            timer.start();
            // The display is usable once its socket file exists; polls every 20 ms for up to ten
            // seconds and stops early if the server exits.
            while (timer.elapsed() < 10000 && server_.state() == QProcess::Running &&
                   !QFileInfo::exists(socket))
                QThread::msleep(20);
            if (server_.state() == QProcess::Running && QFileInfo::exists(socket))
                return name;
            // A server that died or never made its socket is cleared away before the next display
            // number is tried.
            server_.kill();
            server_.waitForFinished();
        }
        return std::nullopt;
    }

private:
    QProcess server_;
};

// Exit code 2 marks a usage error, apart from 1 for a run with failures.
int usage() {
    std::fputs("usage: bench_startup [--quick] [--rounds N] [--platform xcb|offscreen|both] "
               "[--bundle PATH]...\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Drops the program name so only options remain.
    QStringList arguments = QCoreApplication::arguments().mid(1);
    bool quick = false;
    int rounds = 11;
    QString platforms = QStringLiteral("both");
    QStringList bundles;
    while (!arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        if (option == QLatin1String("--quick")) {
            quick = true;
        } else if (option == QLatin1String("--rounds") && !arguments.isEmpty()) {
            // A value that is not a number reads as 0 and is raised to 1 round.
            rounds = qMax(1, arguments.takeFirst().toInt());
        } else if (option == QLatin1String("--platform") && !arguments.isEmpty()) {
            platforms = arguments.takeFirst();
        } else if (option == QLatin1String("--bundle") && !arguments.isEmpty()) {
            // Made absolute so the path still works when printed as a label and when started from
            // the benchmark.
            bundles << QFileInfo(arguments.takeFirst()).absoluteFilePath();
        } else {
            // Any unknown option, or a known one with its value missing, stops with the usage
            // text.
            return usage();
        }
    }
    // With no --bundle given, the bundle path fixed at compile time is measured.
    if (bundles.isEmpty())
        bundles << QStringLiteral(TDL_BENCH_BUNDLE);
    // --quick overrides --rounds and --platform whatever their order on the command line.
    if (quick) {
        rounds = 1;
        platforms = QStringLiteral("offscreen");
    }

    // One fresh home folder is shared by every start of the run; it is removed when the object
    // goes at the end of main.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    QDir(home.path()).mkpath(QStringLiteral("Documents"));

    VirtualDisplay display;
    QStringList platformNames;
    // A display already set is used as it is; a private Xvfb is started only when none is set.
    QString displayName = qEnvironmentVariable("DISPLAY");
    if (platforms == QLatin1String("xcb") || platforms == QLatin1String("both")) {
        if (displayName.isEmpty()) {
            if (const std::optional<QString> started = display.start())
                displayName = *started;
        }
        if (displayName.isEmpty())
            std::fputs("no X display and no Xvfb: xcb left out\n", stderr);
        else
            platformNames << QStringLiteral("xcb");
    }
    if (platforms == QLatin1String("offscreen") || platforms == QLatin1String("both"))
        platformNames << QStringLiteral("offscreen");
    // Reached when only xcb was asked for and no display could be had, or when the platform name
    // is not one of the three.
    if (platformNames.isEmpty())
        return usage();

    std::printf("start to first frame, median of %d round(s), milliseconds; load before: %s\n", rounds,
                qPrintable(loadAverage()));
    bool allClean = true;
    for (const QString& platform : std::as_const(platformNames)) {
        // Each platform builds its own environment from the system one, so DISPLAY is only set for
        // xcb.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (platform == QLatin1String("xcb"))
            environment.insert(QStringLiteral("DISPLAY"), displayName);
        environment.insert(QStringLiteral("HOME"), home.path());
        // Turns on the debug logging category whose first-frame message carries the bundle's
        // marker.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tdl.host.frame.debug=true"));
        environment.insert(QStringLiteral("TDL_HOST_AUTOCLOSE_MS"), QStringLiteral("0"));

        std::vector<Program> programs;
        // The bare window always comes first, because its median is the baseline of every ratio
        // below.
        programs.push_back(
            {QStringLiteral("bare"), QStringLiteral(TDL_BENCH_BARE), "first frame", environment, {}, 0});
        for (const QString& bundle : std::as_const(bundles))
            programs.push_back({bundles.size() > 1 ? bundle : QStringLiteral("bundle"),
                                bundle,
                                "tdl.host.frame: first frame",
                                environment,
                                {},
                                0});

        // One unmeasured start of each fills the file cache.
        if (!quick) {
            // Warm-up results and clean flags are thrown away; --quick skips the warm-up.
            for (const Program& program : programs) {
                bool clean = false;
                timeToFirstFrame(program, &clean);
            }
        }
        for (int round = 0; round < rounds; ++round) {
            for (size_t i = 0; i < programs.size(); ++i) {
                // Odd rounds run the list backwards, so with three programs round 0 runs 0, 1, 2
                // and round 1 runs 2, 1, 0, and no program always goes first.
                Program& program = programs[round % 2 ? programs.size() - 1 - i : i];
                bool clean = false;
                if (const std::optional<double> elapsed = timeToFirstFrame(program, &clean))
                    program.times.push_back(*elapsed);
                // A failure is counted when the exit was not clean or when the number of stored
                // times is not round + 1.
                if (!clean || program.times.size() != size_t(round + 1))
                    ++program.failures;
            }
        }

        // With no bare times the median is 0 and each ratio prints as 0 instead of dividing by
        // zero.
        const double bare = median(programs.front().times);
        std::printf("%s\n", qPrintable(platform));
        for (const Program& program : programs) {
            const double value = median(program.times);
            std::printf(
                "  %-8.1f min %-8.1f ratio %-5.2f %s%s\n", value,
                program.times.empty() ? 0.0 : *std::min_element(program.times.begin(), program.times.end()),
                bare > 0 ? value / bare : 0.0, qPrintable(program.label),
                program.failures ? qPrintable(QStringLiteral(" (%1 failed)").arg(program.failures)) : "");
            // One failure anywhere makes the whole run end with code 1.
            allClean = allClean && program.failures == 0;
        }
        std::fflush(stdout);
    }
    std::printf("load after: %s\n", qPrintable(loadAverage()));
    return allClean ? 0 : 1;
}
