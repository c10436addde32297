/*
 * Tests how ConnectivityProvider turns a monitor's network state into its online flag and its
 * notified signal. FakeMonitor lets a test set the state the provider reads and push change
 * signals. The provider gets its monitor either through its constructor or through the static
 * factory that Providers uses. After that the test awaits checkConnectivity and reads isOnline.
 * The last test empties the plugin paths so that no QNetworkInformation backend can load, then
 * checks the default monitor against the interface rule applied directly to QNetworkInterface.
 */
#include "Providers/ConnectivityProvider.h"
#include "Providers/InterfaceNetworkStateMonitor.h"
#include "Providers/Providers.h"
#include "Providers/QtNetworkStateMonitor.h"
#include "TestEnvironment.h"

#include <QCoroTask>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
using State = NetworkStateMonitor::State;

// A monitor whose state the test sets and whose notifications the test sends.
class FakeMonitor : public NetworkStateMonitor {
public:
    // Starts online, matching the provider's own view before its first check, so a test that never
    // sets the state sees no change.
    State state = State::Online;
    State currentState() const override { return state; }
    // Stores the state before emitting so that a slot which calls currentState during the signal
    // reads the new value.
    void notify(State s) {
        state = s;
        Q_EMIT stateChanged(s);
    }
};
} // namespace

class ConnectivityProviderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only Disconnected counts as offline; Unknown, Local and Site are all taken for online.
    void onlineRule_data() {
        QTest::addColumn<State>("state");
        QTest::addColumn<bool>("online");
        QTest::newRow("no network") << State::Disconnected << false;
        QTest::newRow("unknown") << State::Unknown << true;
        QTest::newRow("local link, no internet") << State::Local << true;
        QTest::newRow("site") << State::Site << true;
        QTest::newRow("online") << State::Online << true;
    }
    void onlineRule() {
        QFETCH(State, state);
        QFETCH(bool, online);
        QCOMPARE(ConnectivityProvider::isOnlineState(state), online);

        // checkConnectivity reads the monitor once, sets the flag and notifies.
        auto monitor = std::make_unique<FakeMonitor>();
        monitor->state = state;
        // The provider takes ownership of the monitor through the unique_ptr; the null argument is
        // its parent.
        ConnectivityProvider provider(nullptr, std::move(monitor));
        QVERIFY(provider.isOnline()); // online until the first check
        // The spy is made after construction, so it counts only what the check emits; one
        // notification is expected even when the flag stays true.
        QSignalSpy spy(&provider, &ConnectivityProvider::notified);
        QCoro::waitFor(provider.checkConnectivity());
        QCOMPARE(provider.isOnline(), online);
        QCOMPARE(spy.count(), 1);
    }

    // Every signal from the monitor gives exactly one notified signal, repeats included: the steps
    // send Disconnected and Online twice each.
    void everyNotificationNotifiesOnce() {
        auto monitor = std::make_unique<FakeMonitor>();
        // The raw pointer is kept before the move; it stays valid because the provider owns the
        // monitor for the rest of the test.
        FakeMonitor* fake = monitor.get();
        ConnectivityProvider provider(nullptr, std::move(monitor));
        QSignalSpy spy(&provider, &ConnectivityProvider::notified);
        const QList<std::pair<State, bool>> steps = {
            {State::Disconnected, false}, {State::Disconnected, false}, {State::Local, true},
            {State::Online, true},        {State::Online, true},        {State::Disconnected, false}};
        int expected = 0;
        for (const auto& [state, online] : steps) {
            fake->notify(state);
            QCOMPARE(spy.count(), ++expected);
            QCOMPARE(provider.isOnline(), online);
        }
    }

    void frameHolderUsesInjectedMonitor() {
        FakeMonitor* created = nullptr;
        // The lambda records the monitor it builds in created, which proves the factory was called
        // by the time get returns.
        ConnectivityProvider::setMonitorFactory([&created] {
            auto monitor = std::make_unique<FakeMonitor>();
            monitor->state = State::Disconnected;
            created = monitor.get();
            return monitor;
        });
        Providers providers;
        auto* provider = providers.get<ConnectivityProvider>();
        // The factory is cleared before any check can fail and return early, so later tests get
        // the default monitor.
        ConnectivityProvider::setMonitorFactory({});
        QVERIFY(created);
        QCoro::waitFor(provider->checkConnectivity());
        QVERIFY(!provider->isOnline());
    }

    // An interface gives a link only when it is up, running and not a loopback; one such interface
    // among others (the "ethernet" row) is enough for Online, and point-to-point interfaces count.
    void interfaceFallbackRule_data() {
        using F = InterfaceNetworkStateMonitor::InterfaceFlag;
        using Flags = InterfaceNetworkStateMonitor::InterfaceFlags;
        QTest::addColumn<QList<Flags>>("interfaces");
        QTest::addColumn<State>("state");
        QTest::newRow("none") << QList<Flags>{} << State::Disconnected;
        QTest::newRow("loopback only")
            << QList<Flags>{Flags(F::IsUp) | F::IsRunning | F::IsLoopBack} << State::Disconnected;
        QTest::newRow("up but no carrier") << QList<Flags>{Flags(F::IsUp)} << State::Disconnected;
        QTest::newRow("running but down") << QList<Flags>{Flags(F::IsRunning)} << State::Disconnected;
        QTest::newRow("ethernet") << QList<Flags>{Flags(F::IsUp) | F::IsRunning | F::IsLoopBack,
                                                  Flags(F::IsUp) | F::IsRunning | F::CanBroadcast}
                                  << State::Online;
        QTest::newRow("point to point")
            << QList<Flags>{Flags(F::IsUp) | F::IsRunning | F::IsPointToPoint} << State::Online;
    }
    void interfaceFallbackRule() {
        QFETCH(QList<InterfaceNetworkStateMonitor::InterfaceFlags>, interfaces);
        QFETCH(State, state);
        QCOMPARE(InterfaceNetworkStateMonitor::stateOf(interfaces), state);
    }

    // Where no network-information backend loads, the default monitor reads this machine's
    // interfaces by the rule (a link is an interface up, running and not a loopback) and the
    // holder follows it; a monitor without a backend's answer reports no state, which the holder
    // takes for online, as it is before any check. (No other test here loads a backend, which
    // would stay loaded.)
    void theDefaultWithoutABackendReadsTheInterfaces() {
        // An empty temporary directory as the only library path leaves QNetworkInformation no
        // plugin to find; the scope guard restores the paths on every exit, a failed check
        // included.
        QTemporaryDir noPlugins;
        const QStringList paths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths({noPlugins.path()});
        const auto restore = qScopeGuard([&paths] { QCoreApplication::setLibraryPaths(paths); });

        // Without a backend the Qt monitor has no answer and reports Unknown, which isOnlineState
        // maps to true.
        auto unanswered = std::make_unique<QtNetworkStateMonitor>();
        QCOMPARE(unanswered->currentState(), State::Unknown);
        ConnectivityProvider withoutAnswer(nullptr, std::move(unanswered));
        QCoro::waitFor(withoutAnswer.checkConnectivity());
        QVERIFY(withoutAnswer.isOnline());

        // Applies the same rule directly to this machine's interfaces, so the expected state holds
        // on any host, with or without a network.
        bool link = false;
        for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
            const auto flags = interface.flags();
            link = link ||
                   (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning) &&
                    !flags.testFlag(QNetworkInterface::IsLoopBack));
        }
        auto monitor = NetworkStateMonitor::createDefault();
        // Confirms that createDefault loaded no backend, so the state compared next comes from the
        // interface fallback.
        QVERIFY(!QNetworkInformation::instance());
        QCOMPARE(monitor->currentState(), link ? State::Online : State::Disconnected);
        ConnectivityProvider provider(nullptr, std::move(monitor));
        QCoro::waitFor(provider.checkConnectivity());
        QCOMPARE(provider.isOnline(), link);
    }
};

TDL_TEST_GUILESS_MAIN(ConnectivityProviderTest)
#include "tst_ConnectivityProvider.moc"
