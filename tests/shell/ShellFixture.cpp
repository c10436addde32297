/*
 * Helps shell tests set up stored credentials, the starting network state and loading steps that
 * log what runs. startOnline installs a factory so every ConnectivityProvider monitor built
 * afterwards is a FakeNetworkMonitor preset to g_startOnline, and setOnline then reaches the last
 * one built through FakeNetworkMonitor::current. recordingSteps fills a LoadingSteps with lambdas
 * that each delegate to step, which writes start and end labels into the Recorder and sleeps or
 * throws as the Recorder's delays and failing set say.
 */
#include "ShellFixture.h"

#include "Providers/ConnectivityProvider.h"
#include "Shared/Navigator.h"
#include "Shared/PlaceholderPage.h"
#include "ShellDouble.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/SecretStore.h"
#include "Utils/SessionKeyPair.h"

#include <QCoroTask>
#include <QCoroTimer>
#include <QFile>

#include <chrono>
#include <stdexcept>

namespace {
// Read by the factory when each monitor is built, not when startOnline is called, so the last
// value set applies to every later monitor.
bool g_startOnline = true;

// name selects the delay and failure settings while label is what gets logged; they differ only
// for downloads, whose label carries the count and user number.
QCoro::Task<> step(ShellFixture::Recorder* recorder, QString name, QString label) {
    recorder->events << label;
    const int delay = recorder->delays.value(name, 0);
    // A step with no delay still sleeps 1 ms, so it always suspends before logging :end rather
    // than finishing inside the call that started it.
    if (delay > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
    else
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    recorder->events << label + QStringLiteral(":end");
    // The failure is thrown after :end is logged, so a failing step still records both events.
    if (recorder->failing.contains(name))
        throw std::runtime_error(("failure of " + name).toStdString());
}
} // namespace

void ShellFixture::clearPreferences() {
    QFile::remove(CustomSharedPreference::filePath());
    SessionKeyPair::clear(); // the pair kept came from the file removed
    // A fresh in-memory store replaces the shared one, so no secret from an earlier test remains.
    SecretStore::setShared(std::make_shared<MemorySecretStore>());
}

void ShellFixture::store(const QString& key, const QString& value) {
    CustomSharedPreference preference;
    // waitFor blocks until the asynchronous write completes, so the value is on disk before the
    // caller builds the frame.
    QCoro::waitFor(preference.setSPValue(key, value));
}

void ShellFixture::startOnline(bool online) {
    g_startOnline = online;
    ConnectivityProvider::setMonitorFactory([] {
        auto monitor = std::make_unique<FakeNetworkMonitor>();
        // presetOnline emits no stateChanged, so the monitor simply starts in the chosen state.
        monitor->presetOnline(g_startOnline);
        return monitor;
    });
}

void ShellFixture::setOnline(bool online) {
    // Does nothing when no monitor has been built yet.
    if (FakeNetworkMonitor::current)
        FakeNetworkMonitor::current->setOnline(online);
}

QStringList ShellFixture::pageNames(const Navigator* navigator) {
    QStringList names;
    for (int i = 0; i < navigator->depth(); ++i) {
        QWidget* page = navigator->pageAt(i);
        auto* placeholder = qobject_cast<PlaceholderPage*>(page);
        // A null page yields an empty string, so each index of the result still matches a stack
        // position.
        names << (placeholder ? placeholder->screenName() : (page ? page->objectName() : QString()));
    }
    return names;
}

QString ShellFixture::topName(const Navigator* navigator) {
    const QStringList names = pageNames(navigator);
    // An empty stack gives an empty name rather than failing.
    return names.isEmpty() ? QString() : names.last();
}

LoadingSteps ShellFixture::recordingSteps(Recorder* r) {
    LoadingSteps s;
    s.fetchRecommendations = [r](Providers&) -> QCoro::Task<> {
        // The flag is set when the lambda is called, before step even starts, so
        // recommendationsLoaded reports true from the moment of the fetch.
        r->recommendationsLoaded = true;
        return step(r, QStringLiteral("recommendations"), QStringLiteral("recommendations"));
    };
    s.recommendationsLoaded = [r](Providers&) { return r->recommendationsLoaded; };
    // Builds a Session-taking step that logs and is configured under the same name.
    auto named = [r](const char* name) {
        return [r, name = QString::fromLatin1(name)](Providers&, LoadingSteps::Session) {
            return step(r, name, name);
        };
    };
    s.searchScience = named("search");
    s.userInfo = named("user");
    s.downloads = [r](Providers&, LoadingSteps::Session session, int count) {
        // Example: count 3 and user number 42 log downloads:3:42, while delays and failures are
        // still looked up under downloads.
        return step(r, QStringLiteral("downloads"),
                    QStringLiteral("downloads:%1:%2").arg(count).arg(session.userIdNumber));
    };
    s.favorites = named("favorites");
    s.readingLists = named("readingLists");
    s.universityBooks = named("university");
    s.topPicks = named("topPicks");
    s.addProfileInfo = [r](Providers&) {
        return step(r, QStringLiteral("profile"), QStringLiteral("profile"));
    };
    // Returns whatever the test put in the Recorder; either optional may hold no value.
    s.userRecord = [r](Providers&) { return LoadingSteps::UserRecord{r->recordId, r->recordEmail}; };
    return s;
}
