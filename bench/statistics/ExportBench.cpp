// The longest time the window's event loop stands still while the statistics export a list of
// 10,000 users to PDF: the export as the screens run it (the document laid out and written in the
// thread pool) against the same document written on the UI thread. A 1 ms timer measures how long
// the event loop goes without turning. Usage: bench_statistics_export [--quick] [--users N] [--runs N]
#include "Components/Analytics/StatisticsExport.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/Providers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
int option(const QStringList& arguments, const QString& name, int fallback) {
    const int at = arguments.indexOf(name);
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1).toInt() : fallback;
}

// The longest gap between two turns of the event loop, in milliseconds, while the work runs.
double longestStall(const std::function<void(bool& done)>& work) {
    QElapsedTimer clock;
    qint64 last = 0;
    double longest = 0;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, double(now - last) / 1e6);
        last = now;
    });
    clock.start();
    ticks.start();
    bool done = false;
    work(done);
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    longest = std::max(longest, double(clock.nsecsElapsed() - last) / 1e6);
    return longest;
}

void report(const char* what, std::vector<double> values) {
    std::sort(values.begin(), values.end());
    std::printf("%-34s min %8.1f  median %8.1f  max %8.1f ms\n", what, values.front(),
                values[values.size() / 2], values.back());
}
} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList arguments = application.arguments();
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    const int users = option(arguments, QStringLiteral("--users"), quick ? 1000 : 10000);
    const int runs = std::max(1, option(arguments, QStringLiteral("--runs"), quick ? 1 : 5));

    Providers providers;
    AnalyticsProvider* holder = providers.get<AnalyticsProvider>();
    std::vector<Model::EmailEntry> entries;
    for (int i = 0; i < users; ++i)
        entries.push_back(
            {std::to_string(100000 + i), "student" + std::to_string(i) + "@university.example"});
    holder->emailListModel = Model::EmailListModel(entries);
    holder->totalUsers = users;
    QStringList written;
    StatisticsExport::setOpenerForTesting([&written](const QString& path) { written << path; });

    std::vector<double> onUiThread, asShipped;
    for (int run = 0; run < runs; ++run) {
        onUiThread.push_back(longestStall([&](bool& done) {
            if (const std::optional<QString> path = StatisticsExport::writeTable(
                    StatisticsExport::totalUsers(*holder), QStringLiteral("BenchList")))
                written << *path;
            done = true;
        }));
        asShipped.push_back(longestStall([&](bool& done) {
            [](const AnalyticsProvider& analytics, bool& finished) -> QCoro::Task<> {
                if (!co_await StatisticsExport::exportList(StatisticsExport::List::TotalUsers, analytics))
                    std::fprintf(stderr, "the export failed\n");
                finished = true;
            }(*holder, done);
        }));
    }
    for (const QString& path : written)
        QFile::remove(path);
    std::printf("export of %d users, %d runs: the longest stall of the event loop\n", users, runs);
    report("document written on the UI thread", onUiThread);
    report("export as the screens run it", asShipped);
    return 0;
}
