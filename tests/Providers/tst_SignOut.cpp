/*
 * Tests the full sign-out, which SignOut::run performs over a Providers set and which answers with
 * the names of the steps that failed (an empty list meaning all succeeded). Before each test, init
 * seeds stored credentials, a dark-theme flag, a response cache and three store boxes. The helper
 * recorded wraps each default step so it logs its name and can be made to throw. Tests install
 * such steps with SignOut::replace, and cleanup puts the defaults back with SignOut::reset. All
 * tests share the global vorn store and the preference file, so init removes that file and cleanup
 * closes every box.
 */
#include "AwaitTask.h"
#include "FaultyFileSystem.h"
#include "Model/Stored/BookInfo.h"
#include "Model/Stored/ProfileInfoModel.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Model/Stored/SummaryInfo.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/LoginProvider.h"
#include "Providers/Providers.h"
#include "Providers/RatingsProvider.h"
#include "Providers/ReadingListProvider.h"
#include "Providers/RecommendationProvider.h"
#include "Providers/SearchItemProvider.h"
#include "Providers/SessionDurationProvider.h"
#include "Providers/SignOut.h"
#include "Providers/SummaryProvider.h"
#include "Providers/TopPicksProvider.h"
#include "Providers/UserDataProvider.h"
#include "Services/ResponseCache.h"
#include "Services/UniversityService.h"
#include "TestEnvironment.h"
#include "Utils/AppPaths.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/PrivateFiles.h"
#include "Utils/SecretStore.h"
#include "Utils/SessionKeyPair.h"
#include "store/VornImpl.h"
#include "store/VornX.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <future>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {
// Seeded by storeCredentials and reused to build the cache keys that leavesNothingOfTheUserBehind
// expects the sign-out to remove.
const QString identity = QStringLiteral("firstUserIdentity");
const QString credential = QStringLiteral("firstUserCredentialSecret");

// Writes the three user keys and the dark theme; the theme is the one value
// leavesNothingOfTheUserBehind expects to survive the sign-out.
void storeCredentials() {
    CustomSharedPreference preference;
    QVERIFY(awaitTask(preference.setSPValue(CustomSharedPreference::identityKey, identity)));
    QVERIFY(awaitTask(preference.setSPValue(CustomSharedPreference::credentialKey, credential)));
    QVERIFY(awaitTask(preference.setSPValue(CustomSharedPreference::userIdKey, QStringLiteral("7"))));
    QVERIFY(awaitTask(preference.setDarkTheme(true)));
}

// Reads one preference through a new instance and gives an empty optional for an absent key, which
// is what every "was removed" check tests for.
std::optional<QString> stored(const QString& key) {
    CustomSharedPreference preference;
    return awaitTask(preference.getSPValue(key));
}

// Puts one record of the first user in each of the three boxes: the book under the string key
// "41", the summary and profile through add.
void fillBoxes() {
    auto books = vorn::Vorn().openBox<BookInfo>("bookshelfDatabase");
    auto book = std::make_shared<BookInfo>();
    book->id = "41";
    book->title = "A book of the first user";
    books->put(vorn::Key("41"), book);
    books->close();
    auto summaries = vorn::Vorn().openBox<SummaryInfo>("tamsel_summaries");
    auto summary = std::make_shared<SummaryInfo>();
    summary->id = "41";
    summary->summary = "First user's summary";
    summaries->add(summary);
    summaries->close();
    // Left open, as the loading sequence leaves it.
    auto profile = vorn::Vorn().openBox<ProfileInfoModel>("profileDatabase");
    auto record = std::make_shared<ProfileInfoModel>();
    record->displayName = "First User";
    profile->add(record);
}

// openBox is typed, so the record type is chosen by box name, and any name other than the first
// two is opened as ProfileInfoModel.
std::size_t boxLength(const char* name) {
    const bool wasOpen = vorn::Vorn().isBoxOpen(name);
    std::size_t length = 0;
    if (std::string(name) == "bookshelfDatabase")
        length = vorn::Vorn().openBox<BookInfo>(name)->length();
    else if (std::string(name) == "tamsel_summaries")
        length = vorn::Vorn().openBox<SummaryInfo>(name)->length();
    else
        length = vorn::Vorn().openBox<ProfileInfoModel>(name)->length();
    // closeAll shuts every open box, not only this one; callers that need a box's open state must
    // check it before calling this.
    if (!wasOpen)
        vorn::Vorn().closeAll();
    return length;
}
} // namespace

// The full sign-out: its order, its steps going on past a failure, and what it leaves behind.
class SignOutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Providers> m_providers;
    // A fresh directory per test holds the response cache files, so checking that it holds no
    // files after sign-out sees only this test's entries.
    std::unique_ptr<QTemporaryDir> m_cacheDir;
    std::unique_ptr<ResponseCache> m_cache;

    // The default steps, each recorded by name before it runs.
    static std::vector<SignOut::Step> recorded(QStringList* calls, const QString& failing = {}) {
        std::vector<SignOut::Step> steps;
        for (SignOut::Step step : SignOut::defaults()) {
            auto run = step.run;
            const QString name = step.name;
            // The name is logged before the possible throw, so a failing step still counts toward
            // the expected number of calls.
            step.run = [calls, run, name, failing](Providers& providers, QString id) -> QCoro::Task<> {
                *calls << name;
                if (name == failing)
                    throw std::runtime_error("refused");
                co_await run(providers, id);
            };
            steps.push_back(step);
        }
        return steps;
    }

private Q_SLOTS:
    // Adapters must be registered before any box opens; the store's files live under the test
    // home's Documents, where the lock and damaged-file checks look.
    void initTestCase() {
        registerStoredRecordAdapters();
        vorn::VornX::initInDocuments((TestEnvironment::home() + QStringLiteral("/Documents")).toStdString());
    }
    // Each test starts from an empty preference file and an in-memory secret store. The providers
    // exist before the cache is attached to the search provider, and the user data is seeded last.
    void init() {
        QFile::remove(CustomSharedPreference::filePath());
        SessionKeyPair::clear(); // the pair kept came from the file removed
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        m_providers = std::make_unique<Providers>();
        m_cacheDir = std::make_unique<QTemporaryDir>();
        m_cache = std::make_unique<ResponseCache>(m_cacheDir->path());
        m_providers->get<SearchItemProvider>()->responseCache = m_cache.get();
        storeCredentials();
        fillBoxes();
    }
    // Restores the default steps that a test may have replaced and closes every box before the
    // providers go.
    void cleanup() {
        SignOut::reset();
        vorn::Vorn().closeAll();
        m_providers.reset();
    }

    // Adds a second wrapper around the bookshelf step's recording wrapper, reading the identity
    // just before that step runs.
    void stepsRunInOrderCredentialsFirst() {
        QStringList calls;
        auto steps = recorded(&calls);
        // What the first box step finds: the credentials are gone already.
        std::optional<QString> identityAtBoxes = QStringLiteral("unread");
        for (SignOut::Step& step : steps)
            if (step.name == QLatin1String("bookshelfDatabase")) {
                auto run = step.run;
                // Captures identityAtBoxes by reference, which holds because awaitTask finishes
                // the sign-out before this test returns. The initial "unread" value makes a step
                // that never ran fail the final check.
                step.run = [run, &identityAtBoxes](Providers& p, QString id) -> QCoro::Task<> {
                    identityAtBoxes = stored(CustomSharedPreference::identityKey);
                    co_await run(p, id);
                };
            }
        SignOut::replace(steps);
        QCOMPARE(awaitTask(SignOut::run(*m_providers)), QStringList());
        // Credentials come first and "holders" last; the three boxes run in the order bookshelf,
        // summaries, profile.
        QCOMPARE(calls, (QStringList{"credentials", "heartbeat", "universityList", "responseCache", "exports",
                                     "bookshelfDatabase", "tamsel_summaries", "profileDatabase", "holders"}));
        QVERIFY(!identityAtBoxes);
    }

    // The failing step is put at the start of the sequence, in the boxes, and in the middle.
    void everyStepRunsWhenOneFails_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("credentials") << "credentials";
        QTest::newRow("a box") << "bookshelfDatabase";
        QTest::newRow("the university list") << "universityList";
    }
    void everyStepRunsWhenOneFails() {
        QFETCH(QString, failing);
        QStringList calls;
        SignOut::replace(recorded(&calls, failing));
        m_providers->get<UserDataProvider>()->userDataModel = UserDataModel{};
        // Only the throwing step is reported; every other step succeeded.
        QCOMPARE(awaitTask(SignOut::run(*m_providers)), QStringList{failing});
        // One call per default step shows the sequence did not stop at the throw.
        QCOMPARE(calls.size(), int(SignOut::defaults().size()));
        // The bookshelf box is left out here because in its own row its real step never runs.
        QCOMPARE(boxLength("tamsel_summaries"), std::size_t(0));
        QCOMPARE(boxLength("profileDatabase"), std::size_t(0));
        QVERIFY(!m_providers->get<UserDataProvider>()->userDataModel);
    }

    void leavesNothingOfTheUserBehind() {
        // Three cached answers keyed by the identity or user id 7; none may remain as a file
        // afterwards.
        m_cache->store(UniversityService::cacheKey(identity), "[]", 3600s);
        m_cache->store(identity + QStringLiteral("|7"), "[]", 3600s);
        m_cache->store(QStringLiteral("topPicks|") + identity, "[]", 3600s);
        // An answer on its way when the user signs out is not kept.
        const quint64 started = m_cache->generation(QStringLiteral("recommendations|7|") + identity);
        const QString exports = AppPaths::exportsDir();
        // Only files are checked afterwards, so the "older" subfolder may remain while both
        // exported lists must go.
        QVERIFY(PrivateFiles::makeFolder(exports + QStringLiteral("/older")));
        for (const QString& name :
             {QStringLiteral("TotalUsersList-a1b2c3.pdf"), QStringLiteral("LoginHistory-d4e5f6.pdf")}) {
            QFile file(exports + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("first@user.example");
        }
        auto* session = m_providers->get<SessionDurationProvider>();
        // A running heartbeat with a session id; after sign-out it must be stopped and the id
        // cleared.
        session->startHeartbeat(QStringLiteral("7"), QStringLiteral("session-1"));
        QVERIFY(session->isHeartbeatRunning());
        auto* login = m_providers->get<LoginProvider>();
        login->cookies = QStringLiteral("tamsel_session=1");
        login->authStateUrl = QStringLiteral("http://idp.example/auth");
        login->samlResponse = QStringLiteral("PHNhbWw+");
        // Every provider field below holds some of the first user's data, and each is checked as
        // cleared after the run.
        m_providers->get<UserDataProvider>()->userDataModel = UserDataModel{};
        m_providers->get<RecommendationProvider>()->recommendationList.emplace(1);
        m_providers->get<SearchItemProvider>()->universityItems.emplace(2);
        m_providers->get<SearchItemProvider>()->searchedItemList.resize(3);
        m_providers->get<FavoriteItemProvider>()->_favoriteItemList.resize(1);
        m_providers->get<FavoriteItemProvider>()->favoriteBookList = {41};
        m_providers->get<DownloadItemProvider>()->downloadItems.resize(2);
        m_providers->get<DownloadItemProvider>()->bookCount = 2;
        m_providers->get<ReadingListProvider>()->selectedReadingList.emplace(1);
        m_providers->get<RatingsProvider>()->_itemCommentsList.emplace(1);
        m_providers->get<TopPicksProvider>()->_topPicksModel.emplace(1);
        m_providers->get<AnalyticsProvider>()->accessToken = QStringLiteral("statistics-token");
        m_providers->get<AnalyticsProvider>()->selectedEmailId = QStringLiteral("first@user.example");
        m_providers->get<AnalyticsProvider>()->totalUsers = 12;
        m_providers->get<HomeProvider>()->storedBooks.push_back(std::make_shared<BookInfo>());
        m_providers->get<HomeProvider>()->storedSummaries.push_back(std::make_shared<SummaryInfo>());
        m_providers->get<HomeProvider>()->storedProfiles.push_back(std::make_shared<ProfileInfoModel>());
        m_providers->get<DownloadItemProvider>()->searchAllItems.emplace(1);
        auto* favourites = m_providers->get<FavoriteItemProvider>();
        favourites->filteredAllFavorites.resize(1);
        favourites->searchQuery = QStringLiteral("cell");
        favourites->ownerID = 7;
        m_providers->get<SummaryProvider>()->summary = QStringLiteral("First user's summary");

        // The whole default sequence runs without any failed step.
        QCOMPARE(awaitTask(SignOut::run(*m_providers)), QStringList());

        for (const QString& key : {CustomSharedPreference::identityKey, CustomSharedPreference::credentialKey,
                                   CustomSharedPreference::userIdKey})
            QVERIFY2(!stored(key), qPrintable(key));
        // The credential must be gone from the secret store too, not only from the preferences.
        QVERIFY(!awaitTask(SecretStore::shared()->read(CustomSharedPreference::credentialKey)));
        // The theme stays; no cached answer and no exported list does.
        CustomSharedPreference preference;
        QCOMPARE(awaitTask(preference.getTheme()), std::optional<bool>(true));
        QCOMPARE(QDir(m_cacheDir->path()).entryList(QDir::Files), QStringList());
        // store returns false because the generation taken before sign-out is stale.
        QVERIFY(!m_cache->store(QStringLiteral("recommendations|7|") + identity, "[]", 600s, started));
        QCOMPARE(QDir(exports).entryList(QDir::Files), QStringList());
        QVERIFY(!session->isHeartbeatRunning());
        QVERIFY(!session->sessionId());
        // isBoxOpen is checked before boxLength, because boxLength opens the box itself.
        for (const char* box : {"bookshelfDatabase", "tamsel_summaries", "profileDatabase"}) {
            QVERIFY2(!vorn::Vorn().isBoxOpen(box), box);
            QCOMPARE(boxLength(box), std::size_t(0));
        }
        QVERIFY(login->cookies.isEmpty() && login->authStateUrl.isEmpty() && login->samlResponse.isEmpty());
        QVERIFY(!m_providers->get<UserDataProvider>()->userDataModel);
        QVERIFY(!m_providers->get<RecommendationProvider>()->recommendationList);
        QVERIFY(!m_providers->get<SearchItemProvider>()->universityItems);
        QVERIFY(m_providers->get<SearchItemProvider>()->searchedItemList.empty());
        QVERIFY(m_providers->get<FavoriteItemProvider>()->_favoriteItemList.empty());
        QVERIFY(m_providers->get<FavoriteItemProvider>()->favoriteBookList.empty());
        QVERIFY(m_providers->get<DownloadItemProvider>()->downloadItems.empty());
        QCOMPARE(m_providers->get<DownloadItemProvider>()->bookCount, 0);
        QVERIFY(!m_providers->get<ReadingListProvider>()->selectedReadingList);
        QVERIFY(!m_providers->get<RatingsProvider>()->_itemCommentsList);
        QVERIFY(!m_providers->get<TopPicksProvider>()->_topPicksModel);
        QVERIFY(m_providers->get<AnalyticsProvider>()->accessToken.isEmpty());
        QVERIFY(m_providers->get<AnalyticsProvider>()->selectedEmailId.isEmpty());
        QCOMPARE(m_providers->get<AnalyticsProvider>()->totalUsers, 0);
        QVERIFY(m_providers->get<HomeProvider>()->storedBooks.empty());
        QVERIFY(m_providers->get<HomeProvider>()->storedSummaries.empty());
        QVERIFY(m_providers->get<HomeProvider>()->storedProfiles.empty());
        QVERIFY(!m_providers->get<DownloadItemProvider>()->searchAllItems);
        QVERIFY(favourites->filteredAllFavorites.empty());
        QVERIFY(!favourites->searchQuery && !favourites->ownerID);
        QVERIFY(!m_providers->get<SummaryProvider>()->summary);
    }

    // A folder of exports that is a link elsewhere is not followed: what lies there stays.
    void aLinkedExportsFolderIsLeftAlone() {
        // A real file outside the exports folder, which the link below points to.
        QTemporaryDir elsewhere;
        QFile kept(elsewhere.path() + QStringLiteral("/kept.pdf"));
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.close();
        const QString exports = AppPaths::exportsDir();
        QDir(exports).removeRecursively();
        // The link needs its parent folder, which the removal above may leave missing.
        QVERIFY(QDir().mkpath(QFileInfo(exports).path()));
        QVERIFY(QFile::link(elsewhere.path(), exports));
        // Declared after elsewhere, so the link is removed before the temporary folder is deleted.
        const auto unlink = qScopeGuard([&exports] { QFile::remove(exports); });
        // The exports step reports failure instead of following the link, and the rest succeeds.
        QCOMPARE(awaitTask(SignOut::run(*m_providers)), QStringList{QStringLiteral("exports")});
        QVERIFY(kept.exists());
    }

    // The user signs out while a book is still on its way to the box file: the sign-out waits
    // for that write before it empties and lets go of the box, so the box reopens whole (nothing
    // cut off as damage, no lock left behind). When it cannot be emptied, it reopens with every
    // record written before the sign-out, the one then on its way included.
    void signOutDuringAPendingWrite_data() {
        QTest::addColumn<bool>("clearFails");
        QTest::newRow("the box is emptied") << false;
        QTest::newRow("the box cannot be emptied") << true;
    }
    void signOutDuringAPendingWrite() {
        QFETCH(bool, clearFails);
        // Boxes are closed so the next open goes through the faulty file system set below.
        vorn::Vorn().closeAll();
        auto fs = std::make_shared<FaultyFileSystem>();
        vorn::Vorn().setFileSystem(fs);
        // Restores the platform file system when the test ends, including on a failed check.
        const auto platform = qScopeGuard([] { vorn::Vorn().setFileSystem(vorn::FileSystem::platform()); });
        QStringList storeLog;
        vorn::Vorn().setDebugLog(
            [&storeLog](const std::string& line) { storeLog << QString::fromStdString(line); });
        const auto quiet = qScopeGuard([] { vorn::Vorn().setDebugLog({}); });
        std::promise<void> gate;
        std::shared_future<void> released = gate.get_future().share();
        if (clearFails)
            fs->failOnce(1, "truncate bookshelfdatabase.vorn");
        // Atomic because the test thread polls it while the write hook waits for the gate.
        std::atomic<bool> writing = false;
        // Holds the box write at its start until the gate opens, so the sign-out begins with that
        // write pending.
        fs->beforeCall("write bookshelfdatabase.vorn", [&writing, released] {
            writing = true;
            released.wait();
        });

        auto book = std::make_shared<BookInfo>();
        book->id = "42";
        book->title = "A book on its way";
        book->fileBytes = std::vector<std::uint8_t>(300000, 'b');
        QCoro::Task<> storing = m_providers->get<HomeProvider>()->addSingleItemDatabase(book);
        // Waits, running the event loop, until the write has reached the hook.
        QTRY_VERIFY(writing);
        // Opens the gate 100 ms later, after SignOut::run has started and is waiting on the write.
        QTimer::singleShot(100, [&gate] { gate.set_value(); });
        const QStringList failed = awaitTask(SignOut::run(*m_providers));
        // The add finishes only now, after the sign-out has returned.
        awaitTask(std::move(storing));
        QCOMPARE(failed, clearFails ? QStringList{QStringLiteral("bookshelfDatabase")} : QStringList());
        QVERIFY(m_providers->get<HomeProvider>()->storedBooks.empty());

        QVERIFY(!vorn::Vorn().isBoxOpen("bookshelfDatabase"));
        const QString documents = TestEnvironment::home() + QStringLiteral("/Documents/");
        QVERIFY(!QFile::exists(documents + QStringLiteral("bookshelfdatabase.lock")));
        auto books = vorn::Vorn().openBox<BookInfo>("bookshelfDatabase");
        QStringList ids;
        for (const auto& stored : books->values())
            ids << QString::fromStdString(stored->id);
        // Emptied, the box holds nothing; not emptied, it keeps the pending book 42 and the first
        // user's 41.
        QCOMPARE(ids, clearFails ? (QStringList{"42", "41"}) : QStringList());
        if (clearFails)
            QCOMPARE(books->get(vorn::Key(std::int64_t{0}))->fileBytes.load()->size(), std::size_t{300000});
        // No recovery message and no damaged copy show the box file was left whole.
        QVERIFY(!storeLog.contains(QStringLiteral("Recovering corrupted box.")));
        QVERIFY(!QFile::exists(documents + QStringLiteral("bookshelfdatabase.vorn.damaged")));
    }

    void needsNoStoredUser() {
        // Signing out twice, the second time with nothing stored, is not an error.
        QCOMPARE(awaitTask(SignOut::run(*m_providers)), QStringList());
        QCOMPARE(awaitTask(SignOut::run(*m_providers)), QStringList());
    }
};

TDL_TEST_MAIN(SignOutTest)
#include "tst_SignOut.moc"
