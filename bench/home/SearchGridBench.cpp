// The longest frame while a search answer of 1,000 items fills the home's results grid: the
// answer is fetched from the backend double and read on the UI thread, the grid is filled, and
// then scrolled from the first to the last row. A 1 ms timer measures how long the event loop
// goes without turning. Usage: bench_search_grid [--quick] [--items N] [--trace]
// --trace prints, for each phase, what ran in its longest turn of the event loop.
#include "BenchFrame.h"
#include "Components/LazyGrid.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/SearchItemProvider.h"
#include "TracingApplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cstdio>

int main(int argc, char** argv) {
    TracingApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    int items = quick ? 200 : 1000;
    if (const int at = arguments.indexOf(QStringLiteral("--items")); at >= 0 && at + 1 < arguments.size())
        items = arguments.at(at + 1).toInt();
    BenchFrame frame;
    if (!frame.start(items)) {
        std::fprintf(stderr, "the backend double did not start\n");
        return 2;
    }
    Providers providers;
    QWidget window;
    providers.attach(&window);
    auto* home = new HomeScreenDesktop();
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(home);
    window.resize(1440, 900);
    window.show();
    if (!BenchFrame::waitForFirstFrame(&window, 10000)) {
        std::fprintf(stderr, "the window was never drawn\n");
        return 2;
    }
    BenchFrame::waitUntil([&] { return home->shownView() == 1; }, 5000);

    auto* search = providers.get<SearchItemProvider>();
    FrameProbe probe;
    application.setTracing(arguments.contains(QStringLiteral("--trace")));
    application.setBuiltCount([home] { return home->resultsGrid()->builtCount(); });
    probe.setOnTick([&application](double gap, bool longest) { application.turnEnded(gap, longest); });
    // The answer: one request for every item, read on the UI thread.
    home->appBar()->searchField()->setText(QStringLiteral("Tamsel"));
    search->beginSearch(QStringLiteral("Tamsel"));
    application.resetWorst();
    probe.start();
    bool answered = false;
    auto fetch = [&]() -> QCoro::Task<> {
        try {
            const auto outcome =
                co_await search->getSearchedItem(QStringLiteral("all"), items + 20, QStringLiteral("Tamsel"));
            if (!outcome)
                std::fprintf(stderr, "the search failed: %s %d\n", qPrintable(outcome.description()),
                             outcome.status());
        } catch (const std::exception& error) {
            std::fprintf(stderr, "the search failed: %s\n", error.what());
        }
        answered = true;
    };
    QElapsedTimer clock;
    clock.start();
    fetch();
    BenchFrame::waitUntil([&] { return answered; }, 60000);
    const double answerMs = double(clock.nsecsElapsed()) / 1e6;
    const double answerFrame = probe.stop();
    application.printWorst("answer fetched and read");
    application.resetWorst();

    // The grid fills.
    probe.start();
    clock.restart();
    Q_EMIT search->notified();
    BenchFrame::waitUntil(
        [&] { return home->resultsGrid()->count() >= int(search->searchedItemList.size()); }, 10000);
    BenchFrame::waitUntil([] { return false; }, 100);
    const double fillFrame = probe.stop();
    application.printWorst("grid filled");
    application.resetWorst();
    const double fillMs = double(clock.nsecsElapsed()) / 1e6 - 100;

    // Scrolled through, a step at a time as a wheel would.
    LazyGrid* grid = home->resultsGrid();
    probe.start();
    clock.restart();
    int steps = 0;
    while (grid->verticalScrollBar()->value() < grid->verticalScrollBar()->maximum()) {
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + 120);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ++steps;
    }
    BenchFrame::waitUntil([] { return false; }, 100);
    const double scrollFrame = probe.stop();
    application.printWorst("scrolled to the end");

    std::printf("platform %s, window 1440 x 900, %zu items in the answer\n",
                qPrintable(QGuiApplication::platformName()), search->searchedItemList.size());
    std::printf("answer fetched and read:   %7.1f ms, longest frame %6.1f ms\n", answerMs, answerFrame);
    std::printf("grid filled:               %7.1f ms, longest frame %6.1f ms, %d cards built of %d cells\n",
                fillMs, fillFrame, grid->builtCount(), grid->count());
    std::printf("scrolled to the end:       %7d steps, longest frame %6.1f ms\n", steps, scrollFrame);
    // The limit holds while the answer arrives and the grid fills; scrolling is reported beside it.
    const double longest = std::max(answerFrame, fillFrame);
    const bool ok = longest <= 50.0 && grid->count() >= items;
    std::printf("%s: longest frame while the grid fills %.1f ms (limit 50 ms)\n", ok ? "PASS" : "FAIL",
                longest);
    return ok || quick ? 0 : 1;
}
