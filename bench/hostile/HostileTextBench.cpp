// Hostile text on the UI thread.
// 1. TextUtils::cleanText on catalogue text of growing size and hostile shapes: its time at 64,
//    128 and 256 KiB and the ratio of each doubling (linear time gives about 2), and at 1 and
//    32 MiB (the input is bounded).
// 2. The summary view: for summaries of every shape (long prose, one endless line, a paragraph of
//    short lines, a table of 336 KB, 8,000 rows of an HTML table, deep quotes and lists, pictures
//    naming /dev/zero and a FIFO, a paragraph of links and emphasis, 32 MB), the longest time the
//    UI thread did not run a 1 ms timer, from handing the text to the view until it is shown,
//    through a window resize and a scroll to its end, and the time until it was shown.
// 3. The start of read-aloud on the longest text the view shows (its clean-up and cutting).
// Usage: bench_hostile_text [--quick] [--runs N] [--only WORDS]   (QT_QPA_PLATFORM=offscreen, or xcb under
// Xvfb)
#include "Components/MarkdownView.h"
#include "StallProbe.h"
#include "Utils/ReadAloudText.h"
#include "Utils/TextUtils.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <vector>

namespace {
QString repeatedTo(const QString& unit, qsizetype size) {
    return unit.repeated(size / unit.size() + 1).left(size);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double cleanTextMs(const QString& text, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        const QString cleaned = TextUtils::cleanText(text);
        times.push_back(clock.nsecsElapsed() / 1e6);
        if (cleaned.size() < 0)
            std::puts(""); // keep the result alive
    }
    return median(times);
}

void benchCleanText(bool quick, int runs) {
    const struct {
        const char* name;
        std::function<QString(qsizetype)> make;
    } shapes[] = {
        {"plain words", [](qsizetype n) { return repeatedTo(QStringLiteral("plain words "), n); }},
        {"unclosed <div>", [](qsizetype n) { return repeatedTo(QStringLiteral("<div>"), n); }},
        {"unclosed <b> with attributes",
         [](qsizetype n) {
             return repeatedTo(QStringLiteral("<b x=1>"), n / 2) + repeatedTo(QStringLiteral("t "), n / 2);
         }},
        {"formatting reopened",
         [](qsizetype n) { return repeatedTo(QStringLiteral("<div>t<b id=1></div>x"), n); }},
        {"paragraphs and references",
         [](qsizetype n) { return repeatedTo(QStringLiteral("<p>Caf&eacute; &amp; th&#233;</p>"), n); }},
        {"unclosed <table><tr><td>",
         [](qsizetype n) { return repeatedTo(QStringLiteral("<table><tr><td>x"), n); }},
    };
    std::printf("cleanText: median of %d runs, ms (ratio to the half size)\n", runs);
    std::printf("%-30s %14s %14s %14s %10s %10s\n", "shape", "64 KiB", "128 KiB", "256 KiB", "1 MiB",
                quick ? "" : "32 MiB");
    for (const auto& shape : shapes) {
        double previous = 0;
        std::printf("%-30s", shape.name);
        for (qsizetype size : {qsizetype(64 * 1024), qsizetype(128 * 1024), qsizetype(256 * 1024)}) {
            const double ms = cleanTextMs(shape.make(size), runs);
            if (previous > 0)
                std::printf(" %8.1f (%3.1f)", ms, ms / previous);
            else
                std::printf(" %14.1f", ms);
            previous = ms;
        }
        std::printf(" %10.1f", cleanTextMs(shape.make(1024 * 1024), runs));
        if (!quick)
            std::printf(" %10.1f", cleanTextMs(shape.make(32 * 1024 * 1024), 1));
        std::printf("\n");
        std::fflush(stdout);
    }
}

void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        wait(5);
    }
    return true;
}

struct SummaryRun {
    double showMs = 0;   // the longest stall while the text is shown and laid out
    double resizeMs = 0; // while the window is made narrower and wider again
    double scrollMs = 0; // while it is scrolled to its end and back
    double readyMs = 0;
    bool shown = false;
    double worst() const { return std::max({showMs, resizeMs, scrollMs}); }
};

SummaryRun showSummary(QWidget* window, const QString& markdown) {
    window->resize(1280, 800);
    auto* view = new MarkdownView(window);
    window->layout()->addWidget(view);
    wait(200);
    StallProbe probe;
    probe.start();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, view, [view, markdown] { view->setMarkdownText(markdown); });
    SummaryRun run;
    run.shown =
        waitFor([view] { return !view->isPreparing() && view->document()->characterCount() > 1; }, 180000);
    run.readyMs = clock.nsecsElapsed() / 1e6;
    wait(1500); // the rest of the layout, in the background
    run.showMs = probe.worst();
    probe.start();
    window->resize(900, 700);
    wait(1500);
    window->resize(1280, 800);
    wait(1500);
    run.resizeMs = probe.worst();
    probe.start();
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    wait(500);
    view->verticalScrollBar()->setValue(0);
    wait(300);
    run.scrollMs = probe.worst();
    delete view;
    return run;
}

void benchSummaries(bool quick, int runs, const QString& only) {
    const QString fifo = QDir::tempPath() + QStringLiteral("/bench_hostile_fifo");
    ::unlink(fifo.toLocal8Bit().constData());
    ::mkfifo(fifo.toLocal8Bit().constData(), 0600);
    QStringList htmlRows;
    for (int i = 0; i < 8000; ++i)
        htmlRows << QStringLiteral("<tr><td>row %1</td><td>value</td><td>more</td></tr>").arg(i);
    const struct {
        const char* name;
        QString markdown;
    } shapes[] = {
        {"prose, 1 MB",
         repeatedTo(QStringLiteral("## A heading\n\nA paragraph of ordinary words that goes on for a while, "
                                   "with **strong** and *emphasis*. Another sentence follows it here.\n\n"),
                    1024 * 1024)},
        {"one line, 1 MB", repeatedTo(QStringLiteral("endless words "), 1024 * 1024)},
        {"short lines, 256 KB", repeatedTo(QStringLiteral("plain words x y\n"), 256 * 1024)},
        {"table, 336 KB",
         QStringLiteral("| a | b | c | d |\n|---|---|---|---|\n") +
             repeatedTo(QStringLiteral("| cell one | cell two | cell three | cell four |\n"), 336 * 1024)},
        {"HTML table, 8000 rows",
         QStringLiteral("<table>\n") + htmlRows.join(QLatin1Char('\n')) + QStringLiteral("\n</table>\n")},
        {"deep quotes",
         [] {
             QString s;
             for (int i = 0; s.size() < 256 * 1024; ++i)
                 s += QString(QLatin1Char('>')).repeated(i % 1000) + QStringLiteral(" deep text\n");
             return s;
         }()},
        {"deep lists",
         [] {
             QString s;
             for (int i = 0; s.size() < 256 * 1024; ++i)
                 s += QStringLiteral("  ").repeated(i % 500) + QStringLiteral("- item\n");
             return s;
         }()},
        {"pictures of local files",
         repeatedTo(
             QStringLiteral("![zero](/dev/zero) ![fifo](file://%1) ![near](cover.png) text\n\n").arg(fifo),
             256 * 1024)},
        {"links and emphasis, one paragraph",
         repeatedTo(QStringLiteral("*a* **b** `c` [d](https://x.example \"<img src='/dev/zero'>\") "),
                    256 * 1024)},
        {"32 MB", repeatedTo(QStringLiteral("Words of a very long summary. "),
                             quick ? 4 * 1024 * 1024 : 32 * 1024 * 1024)},
    };
    QWidget window;
    new QVBoxLayout(&window);
    window.show();
    std::printf(
        "\nsummary view: longest UI-thread stall, ms (min/median/max of %d runs); time until shown, ms\n",
        runs);
    std::printf("%-36s %26s %12s   %s\n", "shape", "stall", "shown after",
                "worst run: show / resize / scroll");
    for (const auto& shape : shapes) {
        if (!only.isEmpty() && !QString::fromUtf8(shape.name).contains(only))
            continue;
        std::vector<double> stalls;
        std::vector<double> ready;
        SummaryRun worst;
        bool allShown = true;
        for (int i = 0; i < runs; ++i) {
            const SummaryRun run = showSummary(&window, shape.markdown);
            stalls.push_back(run.worst());
            ready.push_back(run.readyMs);
            allShown = allShown && run.shown;
            if (run.worst() >= worst.worst())
                worst = run;
        }
        std::sort(stalls.begin(), stalls.end());
        std::printf("%-36s %8.1f / %6.1f / %6.1f %12.0f   %.0f / %.0f / %.0f%s\n", shape.name, stalls.front(),
                    median(stalls), stalls.back(), median(ready), worst.showMs, worst.resizeMs,
                    worst.scrollMs, allShown ? "" : "  (not shown)");
        std::fflush(stdout);
        if (quick)
            break;
    }
    ::unlink(fifo.toLocal8Bit().constData());

    // Read-aloud starts on the UI thread with what the view shows: its clean-up and cutting.
    std::vector<double> starts;
    const QString shown = MarkdownView::shownPart(shapes[0].markdown);
    for (int i = 0; i < std::max(1, runs); ++i) {
        QElapsedTimer clock;
        clock.start();
        const QStringList pieces = ReadAloudText::chunks(ReadAloudText::sanitize(shown));
        starts.push_back(clock.nsecsElapsed() / 1e6);
        if (pieces.isEmpty())
            std::puts("nothing to read");
    }
    std::sort(starts.begin(), starts.end());
    std::printf("read-aloud start on the longest text shown: %.1f / %.1f / %.1f ms\n", starts.front(),
                median(starts), starts.back());
}
} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    const int runs = arguments.contains(QStringLiteral("--runs"))
                         ? arguments.at(arguments.indexOf(QStringLiteral("--runs")) + 1).toInt()
                         : (quick ? 1 : 3);
    // --only WORDS: the summaries whose shape names them, and nothing else.
    const QString only = arguments.contains(QStringLiteral("--only"))
                             ? arguments.at(arguments.indexOf(QStringLiteral("--only")) + 1)
                             : QString();
    if (only.isEmpty())
        benchCleanText(quick, quick ? 1 : 3);
    benchSummaries(quick, std::max(1, runs), only);
    return 0;
}
