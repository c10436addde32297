// Resident memory of the application on the home tab with 60 covers shown: the whole frame
// starts signed in against the backend double (covers drawn as demo-backend draws them), opens
// the home tab, searches and scrolls the results until 60 different covers have been on screen.
// Usage: bench_home_memory [--covers N] (QT_QPA_PLATFORM=xcb under Xvfb, or offscreen)
#include "BenchFrame.h"
#include "Components/CustomNetworkImage.h"
#include "Components/LazyGrid.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "Desktop/Home/HomeScreenDesktop.h"
#include "Desktop/Shell/VerticalNavigationBarScreenDesktop.h"
#include "MyApp.h"
#include "Providers/Providers.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>

#include <cstdio>

namespace {
// The covers in view that have been drawn.
QSet<QString> coversShown(QWidget* root) {
    // Collects the URLs into a set, so a cover shown in two cards counts once; only visible images
    // that are fully loaded count, so images still loading or hidden are left out.
    QSet<QString> shown;
    for (CustomNetworkImage* image : root->findChildren<CustomNetworkImage*>())
        if (image->isVisible() && image->state() == CustomNetworkImage::State::Loaded)
            shown.insert(image->imageUrl());
    return shown;
}
} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // Without --covers, 60 different covers are wanted.
    const int wanted = arguments.contains(QStringLiteral("--covers"))
                           ? arguments.at(arguments.indexOf(QStringLiteral("--covers")) + 1).toInt()
                           : 60;
    BenchFrame frame;
    // start returns false when the backend process does not start or does not print its serving
    // address within 20 s.
    if (!frame.start(96)) {
        std::fprintf(stderr, "the backend double did not start\n");
        return 2;
    }
    VerticalNavigationBarScreenDesktop::setVersionCheckEnabled(false);
    // Read before MyApp is built, so it is the baseline without the application's widgets;
    // memoryMb gives -1 if the status file cannot be read.
    const double before = BenchFrame::memoryMb("VmRSS");
    MyApp app;
    app.resize(1440, 900);
    app.show();
    HomeScreenDesktop* home = nullptr;
    // Waits up to 30 s for a visible home tab, a recommendation list and at least one built card
    // in the recommendations grid.
    if (!BenchFrame::waitUntil(
            [&] {
                home = app.findChild<HomeScreenDesktop*>();
                auto* recommendations = app.providers()->get<RecommendationProvider>();
                return home && home->isVisible() && recommendations->recommendationList &&
                       home->recommendationsGrid()->builtCount() > 0;
            },
            30000)) {
        std::fprintf(stderr, "the home tab did not open\n");
        return 2;
    }
    QSet<QString> seen;
    // The wait's result is ignored: the home figure is read even if fewer than 4 covers appeared.
    BenchFrame::waitUntil([&] { return coversShown(&app).size() >= 4; }, 10000);
    seen += coversShown(&app);
    const double atHome = BenchFrame::memoryMb("VmRSS");

    home->appBar()->searchField()->setText(QStringLiteral("Tamsel"));
    home->submit(QStringLiteral("Tamsel"));
    auto* search = app.providers()->get<SearchItemProvider>();
    // The search is done when its loader is cleared, the results stop loading and the grid has a
    // cell.
    BenchFrame::waitUntil(
        [&] { return !search->loader && !home->resultsLoading() && home->resultsGrid()->count() > 0; },
        20000);
    LazyGrid* grid = home->resultsGrid();
    // Scroll row by row, fetching further pages on the way, until enough covers were drawn.
    while (seen.size() < wanted) {
        // At the bottom of the scroll range another page is fetched; if none can be loaded the
        // loop ends short of the wanted count, and the result is FAIL.
        if (grid->verticalScrollBar()->value() >= grid->verticalScrollBar()->maximum()) {
            if (!search->canLoadMore(QStringLiteral("all")))
                break;
            // The count before loadMore lets the wait tell when the new page has arrived.
            const std::size_t had = search->searchedItemList.size();
            home->loadMore();
            BenchFrame::waitUntil(
                [&] { return search->searchedItemList.size() > had && !search->loadMoreLoader; }, 20000);
            // Waits for the scroll range to grow past the current position before stepping.
            BenchFrame::waitUntil(
                [&] { return grid->verticalScrollBar()->maximum() > grid->verticalScrollBar()->value(); },
                2000);
        }
        // Half the grid's height per step, so each step brings new rows into view.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() + grid->height() / 2);
        // Waits until no visible cover in the grid is still loading, so the count below includes
        // this step's covers.
        BenchFrame::waitUntil(
            [&] {
                for (CustomNetworkImage* image : grid->findChildren<CustomNetworkImage*>())
                    if (image->isVisible() && image->state() == CustomNetworkImage::State::Loading)
                        return false;
                return true;
            },
            10000);
        seen += coversShown(&app);
    }
    // The condition is never true: this runs the event loop for 500 ms, deleting deferred widgets,
    // before memory is read.
    BenchFrame::waitUntil([] { return false; }, 500);
    const double after = BenchFrame::memoryMb("VmRSS");
    // VmHWM is the highest resident size the process has reached.
    const double peak = BenchFrame::memoryMb("VmHWM");
    std::printf("platform %s, window 1440 x 900\n", qPrintable(QGuiApplication::platformName()));
    std::printf("resident memory before the frame:        %6.1f MB\n", before);
    std::printf("home tab (recommendations, university):  %6.1f MB\n", atHome);
    std::printf("after %3lld covers shown:                  %6.1f MB\n", qlonglong(seen.size()), after);
    std::printf("peak resident memory:                    %6.1f MB\n", peak);
    std::printf("cards existing now: %d of %d results\n", grid->builtCount(), grid->count());
    // Passes only with enough covers seen and a peak of at most 150 MB; the exit code is 0 or 1
    // accordingly.
    const bool ok = seen.size() >= wanted && peak <= 150.0;
    std::printf("%s: peak %s 150 MB\n", ok ? "PASS" : "FAIL", peak <= 150.0 ? "<=" : ">");
    return ok ? 0 : 1;
}
