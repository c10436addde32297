// The offline store operations of the home state: stored books, summaries and the profile record
// in the local box store, with their debug lines, counted opens, deletes by record id and what
// the sign-out leaves of them.
#include "AwaitTask.h"
#include "LogCapture.h"
#include "Model/Stored/StoredRecordAdapters.h"
#include "Providers/BoxLease.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Providers/SignOut.h"
#include "Providers/UserDataProvider.h"
#include "TestEnvironment.h"
#include "store/VornImpl.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Builds a book record whose title is "Title " plus the id and whose bytes start like a PDF
// header, ending in one byte equal to the id's length. The type defaults to "book", so a test can
// pass "article" and then see which copy of a duplicate was kept.
std::shared_ptr<const BookInfo> book(const std::string& id, const std::string& type = "book") {
    auto record = std::make_shared<BookInfo>();
    record->id = id;
    record->title = "Title " + id;
    record->publicationType = type;
    record->fileBytes = {'%', 'P', 'D', 'F', '-', static_cast<std::uint8_t>(id.size())};
    return record;
}

std::shared_ptr<const SummaryInfo> summary(const std::string& id) {
    auto record = std::make_shared<SummaryInfo>();
    record->id = id;
    record->summary = "## Summary of " + id;
    return record;
}

// Keeps the list's order, so a comparison against a QStringList checks the order as well as the
// ids.
template <class T> QStringList ids(const std::vector<std::shared_ptr<const T>>& list) {
    QStringList out;
    for (const auto& r : list)
        out << QString::fromStdString(r->id);
    return out;
}

// Reads the ids straight from the box in their stored order. This shows what the store holds,
// which can differ from the provider's in-memory lists.
QStringList boxIds(const char* name) {
    QStringList out;
    const auto box = awaitTask(BoxLease::open<BookInfo>(name));
    for (const auto& r : box->values())
        out << QString::fromStdString(r->id);
    return out;
}

// Matches one whole captured line, including the "tdl.collections: " prefix, so a line with any
// extra text does not count.
bool logged(const LogCapture& log, const QString& line) {
    return log.lines().contains(QStringLiteral("tdl.collections: ") + line);
}
} // namespace

// Each test starts with a fresh Providers and an emptied store folder. A test replaces m_providers
// itself when it needs a second run of the application over the same files.
class OfflineStoreTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;
    std::unique_ptr<Providers> m_providers;
    HomeProvider* home() { return m_providers->get<HomeProvider>(); }

private Q_SLOTS:
    void initTestCase() {
        registerStoredRecordAdapters();
        // The store is pointed at the temporary folder once, after the record adapters are
        // registered. Each test only empties that folder.
        vorn::Vorn().init(m_home.path().toStdString());
    }
    void init() {
        // All boxes are closed before their folder is removed and created again, so no box from
        // the previous test stays open on deleted files.
        vorn::Vorn().closeAll();
        QDir(m_home.path()).removeRecursively();
        QDir().mkpath(m_home.path());
        m_providers = std::make_unique<Providers>();
    }
    void cleanup() {
        // The providers are dropped before closeAll, so whatever boxes they still hold are closed
        // afterwards.
        m_providers.reset();
        vorn::Vorn().closeAll();
    }

    void storingABookTwiceKeepsOneAndStillReloads() {
        LogCapture log;
        QSignalSpy spy(home(), &HomeProvider::notified);
        // The first add logs 0, the key of the new entry in the empty box, and the reloaded list
        // then has length 1.
        awaitTask(home()->addSingleItemDatabase(book("11")));
        QVERIFY(logged(log, QStringLiteral("Item added into Vorn successfully: 0")));
        QVERIFY(logged(log, QStringLiteral("downloaded books data length 1")));
        // The same id with another type is refused rather than overwriting the first record, which
        // is why the stored type stays "book".
        awaitTask(home()->addSingleItemDatabase(book("11", "article")));
        QVERIFY(logged(log, QStringLiteral("This item is already added into Vorn 11")));
        QCOMPARE(ids(home()->storedBooks), QStringList{QStringLiteral("11")});
        QCOMPARE(home()->storedBooks.front()->publicationType, std::string("book"));
        // The two calls notify twice in total, the refused add included.
        QCOMPARE(spy.count(), 2);
        QVERIFY(!vorn::Vorn().isBoxOpen("bookshelfDatabase"));
    }

    void aFreshRunFindsTheCopyOfAnEarlierRun() {
        awaitTask(home()->addSingleItemDatabase(book("5")));
        // A new Providers starts with empty lists, and closeAll drops any open box.
        m_providers = std::make_unique<Providers>();
        vorn::Vorn().closeAll();
        QVERIFY(home()->storedBooks.empty());
        LogCapture log;
        // The duplicate is still found, so the check reads the box on disk and not only the
        // in-memory list.
        awaitTask(home()->addSingleItemDatabase(book("5")));
        QVERIFY(logged(log, QStringLiteral("This item is already added into Vorn 5")));
        QCOMPARE(home()->storedBooks.size(), std::size_t(1));
    }

    // A delete names the book, not a place in a list that may be filtered or out of date.
    void deleteFindsTheBookByItsIdWhereverItStands() {
        for (const char* id : {"1", "2", "3", "4", "5"})
            awaitTask(home()->addSingleItemDatabase(book(id, std::string(id) == "3" ? "article" : "book")));
        // Another road removes the first book from the box: the list is now out of date.
        awaitTask(BoxLease::open<BookInfo>("bookshelfDatabase"))->deleteAt(0);
        LogCapture log;
        QSignalSpy spy(home(), &HomeProvider::notified);
        // After the box lost "1", book "3" sits at box index 1 but at index 2 in the stale list.
        // Only a lookup by id finds the right record in both.
        awaitTask(home()->deleteBookFromVorn(QStringLiteral("3")));
        QVERIFY(logged(log, QStringLiteral("Book deleted from Vorn: 3")));
        QCOMPARE(boxIds("bookshelfDatabase"), (QStringList{"2", "4", "5"}));
        // The list is edited by id, not reloaded: the "1" that was removed behind its back stays
        // listed.
        QCOMPARE(ids(home()->storedBooks), (QStringList{"1", "2", "4", "5"}));
        QCOMPARE(spy.count(), 1);
        // Keys are not reused. The box started with keys 0 to 4, lost 0 and 2 and kept 1, 3 and 4,
        // so the next add gets 5.
        awaitTask(home()->addSingleItemDatabase(book("6")));
        QCOMPARE(awaitTask(BoxLease::open<BookInfo>("bookshelfDatabase"))->keys().back(),
                 vorn::Key(std::int64_t(5)));
    }

    // The rows cover an id that was never stored and an empty QString.
    void deletingABookThatIsNotStoredChangesNothing_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("unknown id") << QStringLiteral("99");
        QTest::newRow("empty id") << QString();
    }
    void deletingABookThatIsNotStoredChangesNothing() {
        QFETCH(QString, id);
        awaitTask(home()->addSingleItemDatabase(book("1")));
        LogCapture log;
        QSignalSpy spy(home(), &HomeProvider::notified);
        awaitTask(home()->deleteBookFromVorn(id));
        // For the empty id the logged line ends right after the colon.
        QVERIFY(logged(log, QStringLiteral("Book not found in Vorn: ") + id));
        QCOMPARE(home()->storedBooks.size(), std::size_t(1));
        // Nothing was removed, so no notification is sent.
        QCOMPARE(spy.count(), 0);
    }

    // The sign-out empties the boxes and the lists alike and the screens hear of it: nothing of
    // the user who left stays listed or can be opened offline, and a delete of one of their books,
    // or a reload, finds nothing.
    void theSignOutEmptiesTheStoredLists() {
        awaitTask(home()->addSingleItemDatabase(book("1")));
        awaitTask(home()->addSingleSummaryDatabase(summary("1")));
        // Unlike the book and summary adds, the profile add leaves its box open. The sign-out must
        // therefore also empty an open box.
        awaitTask(home()->addProfileInfo()); // its box left open, as after the loading sequence
        QSignalSpy spy(home(), &HomeProvider::notified);
        QCOMPARE(awaitTask(SignOut::run(*m_providers)), QStringList());
        QVERIFY(home()->storedBooks.empty());
        QVERIFY(home()->storedSummaries.empty());
        // At least one notification reaches the screens; the exact number is not pinned.
        QVERIFY(spy.count() > 0);
        LogCapture log;
        // The delete finds nothing, so the sign-out emptied the box and not only the lists.
        awaitTask(home()->deleteBookFromVorn(QStringLiteral("1")));
        QVERIFY(logged(log, QStringLiteral("Book not found in Vorn: 1")));
        // Reloading from the boxes after the sign-out brings nothing back into any of the three
        // lists.
        awaitTask(home()->fetchDataBaseItems());
        awaitTask(home()->fetchSummaryDatabaseItems());
        awaitTask(home()->fetchProfileInformation());
        QVERIFY(home()->storedBooks.empty());
        QVERIFY(home()->storedSummaries.empty());
        QVERIFY(home()->storedProfiles.empty());
    }

    void summariesAreStoredOnceAndDeletedById() {
        LogCapture log;
        awaitTask(home()->addSingleSummaryDatabase(summary("a")));
        awaitTask(home()->addSingleSummaryDatabase(summary("b")));
        awaitTask(home()->addSingleSummaryDatabase(summary("a")));
        // The second summary gets key 1. The repeated "a" is then refused and the length stays 2.
        QVERIFY(logged(log, QStringLiteral("Summary added into Vorn successfully: 1")));
        QVERIFY(logged(log, QStringLiteral("This summary is already added into Vorn a")));
        QVERIFY(logged(log, QStringLiteral("downloaded summaries data length 2")));
        // The reload that follows shows that the delete reached the box as well as the list.
        awaitTask(home()->deleteSummaryFromVorn(QStringLiteral("a")));
        QVERIFY(logged(log, QStringLiteral("Summary deleted from Vorn: a")));
        QCOMPARE(ids(home()->storedSummaries), QStringList{QStringLiteral("b")});
        awaitTask(home()->fetchSummaryDatabaseItems());
        QCOMPARE(ids(home()->storedSummaries), QStringList{QStringLiteral("b")});
    }

    // A second user's sign-in replaces the first one's profile; the same user, or a user whose
    // record is missing, keeps it.
    void theProfileFollowsTheSignedInUser() {
        LogCapture log;
        // With no user record the stored profile holds the placeholders "unknown" and "not found".
        awaitTask(home()->addProfileInfo());
        QVERIFY(logged(log, QStringLiteral("Profile info into Vorn successfully: 0")));
        QVERIFY(vorn::Vorn().isBoxOpen("profileDatabase")); // left open
        // The fetch closes the profile box that the add left open.
        awaitTask(home()->fetchProfileInformation());
        QVERIFY(logged(log, QStringLiteral("profile data length 1")));
        QCOMPARE(home()->storedProfiles.front()->displayName, std::string("unknown"));
        QCOMPARE(home()->storedProfiles.front()->email, std::string("not found"));
        QVERIFY(!vorn::Vorn().isBoxOpen("profileDatabase"));

        auto& user = m_providers->get<UserDataProvider>()->userDataModel;
        user.emplace();
        user->oId = 7;
        user->oName = "Demo Reader";
        user->oEmail = "demo@tamsel.example";
        awaitTask(home()->addProfileInfo());
        // The second add for the same user id is refused with the "already stored" line.
        awaitTask(home()->addProfileInfo());
        QVERIFY(logged(log, QStringLiteral("Profile info is already stored for offline")));
        // A different user id replaces the profile, so only one record remains and its slot2 is
        // empty.
        user->oId = 8;
        user->oName = "Second Reader";
        user->oEmail = "second@tamsel.example";
        awaitTask(home()->addProfileInfo());
        awaitTask(home()->fetchProfileInformation());
        QCOMPARE(home()->storedProfiles.size(), std::size_t(1));
        QCOMPARE(home()->storedProfiles.front()->email, std::string("second@tamsel.example"));
        QCOMPARE(home()->storedProfiles.front()->slot2, std::string());

        // A start whose user record could not be loaded (the backend down) keeps the stored profile.
        user.reset();
        awaitTask(home()->addProfileInfo());
        awaitTask(home()->fetchProfileInformation());
        QCOMPARE(home()->storedProfiles.size(), std::size_t(1));
        QCOMPARE(home()->storedProfiles.front()->displayName, std::string("Second Reader"));
        QCOMPARE(home()->storedProfiles.front()->email, std::string("second@tamsel.example"));
    }

    // Operations that overlap on one box share it: the end of one does not close it for another.
    void overlappingUsersOfABoxShareItUntilTheLastEnds() {
        awaitTask(home()->addSingleItemDatabase(book("1")));
        awaitTask(home()->addSingleItemDatabase(book("2")));
        // Holding this lease stands for an operation still under way on the bookshelf box.
        auto running = awaitTask(BoxLease::open<BookInfo>("bookshelfDatabase")); // an operation under way
        awaitTask(home()->fetchDataBaseItems());
        awaitTask(home()->deleteBookFromVorn(QStringLiteral("1")));
        QVERIFY(running->isOpen());
        QCOMPARE(running->length(), std::size_t(1));
        // The fetch and the delete released their own leases when they ended. Only the held one is
        // still counted, and the box stays open with the one book left after deleting "1".
        QCOMPARE(BoxLease::count("bookshelfDatabase"), 1L);
        // Releasing the last lease closes the box.
        running.reset();
        QVERIFY(!vorn::Vorn().isBoxOpen("bookshelfDatabase"));
    }

    // Each label maps to one kind for the offline shelf and one for the favourite and online
    // shelves. "Summary" and "Résumé" give "summary" offline but "all" online. Matching is exact
    // and case-sensitive, so "book" and "Livres" fall back to "all".
    void filterLabelsMapToTheirKinds_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("offline");
        QTest::addColumn<QString>("online");
        QTest::newRow("Book") << "Book"
                              << "book"
                              << "book";
        QTest::newRow("Livre") << "Livre"
                               << "book"
                               << "book";
        QTest::newRow("Article") << "Article"
                                 << "article"
                                 << "article";
        QTest::newRow("Summary") << "Summary"
                                 << "summary"
                                 << "all";
        QTest::newRow("Résumé") << QString::fromUtf8("Résumé") << "summary"
                                << "all";
        QTest::newRow("Toute") << "Toute"
                               << "all"
                               << "all";
        QTest::newRow("book, lower case") << "book"
                                          << "all"
                                          << "all";
        QTest::newRow("Livres (a button text)") << "Livres"
                                                << "all"
                                                << "all";
    }
    void filterLabelsMapToTheirKinds() {
        QFETCH(QString, label);
        QFETCH(QString, offline);
        QFETCH(QString, online);
        QSignalSpy spy(home(), &HomeProvider::notified);
        home()->setSelectVornBookshelfValue(label);
        home()->setSelectFavFilterValue(label);
        home()->setSelectBookshelfValue(label);
        // Each of the three setters notifies once.
        QCOMPARE(spy.count(), 3);
        QCOMPARE(home()->currentVornBookshelfChoice(), offline);
        QCOMPARE(home()->currentFavChoice(), online);
        QCOMPARE(home()->currentBookshelfChoice(), online);
    }
};

TDL_TEST_MAIN(OfflineStoreTest)
#include "tst_OfflineStore.moc"
