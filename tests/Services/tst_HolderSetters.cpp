/*
 * Tests the setters of three providers taken from one Providers object, using JSON records built
 * in the anonymous namespace. The favourite setter is expected to put the record's id into the
 * book list, the article list or neither, according to its target's publication type, and to set
 * responseCode to 200 with a single notified signal. The download setters are checked for counting
 * books and articles over a first page and an appended page, and for emitting nothing. The search
 * setters are expected to notify only for the university list and the two loaders.
 */
#include "Providers/DownloadItemProvider.h"
#include "Providers/FavoriteItemProvider.h"
#include "Providers/Providers.h"
#include "Providers/SearchItemProvider.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace {
// A favourite record whose first target has the given "tamsel:publicationType" list (raw JSON).
Model::GetFavoriteItemModel favourite(int id, const Json& types) {
    Json target{{"o:id", id + 1000}};
    // A null types argument leaves the property out entirely, which is a different case from an
    // empty array.
    if (!types.is_null())
        target["tamsel:publicationType"] = types;
    Json record{{"o:id", id}};
    // The string "no target" is a marker for a record with no target_sources at all, so one
    // parameter can build every case.
    if (!(types.is_string() && types == "no target"))
        record["target_sources"] = Json::array({target});
    return Model::GetFavoriteItemModel::fromJson(record);
}

Model::DownloadDataModel download(int id, const Json& types) {
    Json resource{{"o:id", id + 1000}};
    if (!types.is_null())
        resource["tamsel:publicationType"] = types;
    Json record{{"o:id", id}};
    // The "no item" marker leaves o:resource out, the same way "no target" leaves out
    // target_sources above.
    if (!(types.is_string() && types == "no item"))
        record["o:resource"] = resource;
    return Model::DownloadDataModel::fromJson(record);
}

// For example, typed("book") gives [{"type":"literal","@value":"book"}], the one-literal list the
// download tests use.
Json typed(const char* value) {
    return Json::array({Json{{"type", "literal"}, {"@value", value}}});
}
} // namespace

class HolderSettersTest : public QObject {
    Q_OBJECT
    Providers providers;

private Q_SLOTS:
    void favouriteIdListsByType_data() {
        QTest::addColumn<QString>("types");
        QTest::addColumn<int>("list"); // 0 book, 1 article, 2 neither
        QTest::newRow("book") << QStringLiteral("[{\"@value\":\"book\"}]") << 0;
        QTest::newRow("Book in capitals") << QStringLiteral("[{\"@value\":\"Book\"}]") << 0;
        QTest::newRow("article") << QStringLiteral("[{\"@value\":\"ARTICLE\"}]") << 1;
        // A missing property, an empty list and a missing target all put the id in the article
        // list.
        QTest::newRow("no property") << QStringLiteral("null") << 1;
        QTest::newRow("empty property") << QStringLiteral("[]") << 1;
        QTest::newRow("no target") << QStringLiteral("\"no target\"") << 1;
        QTest::newRow("other type") << QStringLiteral("[{\"@value\":\"thesis\"}]") << 2;
        // A type that is neither book nor article, or a literal without @value, puts the id in
        // neither list.
        QTest::newRow("value without text") << QStringLiteral("[{\"type\":\"literal\"}]") << 2;
    }
    void favouriteIdListsByType() {
        QFETCH(QString, types);
        QFETCH(int, list);
        auto* holder = providers.get<FavoriteItemProvider>();
        // Set to 500 first so that the check for 200 shows the setter itself wrote the code.
        holder->setResponseCode(500);
        QSignalSpy spy(holder, &FavoriteItemProvider::notified);
        holder->setFavoriteItemList({favourite(5, Json::parse(types.toStdString()))});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(holder->responseCode, 200);
        // Each comparison is true only in the matching case: the "book" row needs the book list to
        // be exactly {5} and the article list not to be {5}.
        QCOMPARE(holder->favoriteBookList == std::vector<std::int64_t>{5}, list == 0);
        QCOMPARE(holder->favoriteArticleList == std::vector<std::int64_t>{5}, list == 1);
        // The size sum rules out the id appearing in both lists, and for list 2 in either list.
        QCOMPARE(holder->favoriteBookList.size() + holder->favoriteArticleList.size(),
                 std::size_t(list == 2 ? 0 : 1));
    }

    void downloadCountsAndPages() {
        auto* holder = providers.get<DownloadItemProvider>();
        QSignalSpy spy(holder, &DownloadItemProvider::notified);
        // Ids 1 to 5 are book, article, no resource, "Book" in capitals and an empty type list.
        holder->setDownloadItem({download(1, typed("book")), download(2, typed("article")),
                                 download(3, Json("no item")), download(4, typed("Book")),
                                 download(5, Json::array())});
        QCOMPARE(holder->bookCount, 1);    // exact comparison: "Book" counts as neither
        QCOMPARE(holder->articleCount, 3); // article, no item, no value
        // An appended page grows the list to 6 and raises bookCount from 1 to 2, so appending adds
        // to the counts rather than resetting them.
        holder->setDownloadMoreItems({download(6, typed("book"))});
        QCOMPARE(holder->downloadItems.size(), std::size_t(6));
        QCOMPARE(*holder->downloadItems.back().oId, std::int64_t(6));
        QCOMPARE(holder->bookCount, 2);
        // A new first page replaces the six items, and both counts start again from zero.
        holder->setDownloadItem({download(7, typed("article"))});
        QCOMPARE(holder->downloadItems.size(), std::size_t(1));
        QCOMPARE(holder->bookCount, 0);
        QCOMPARE(holder->articleCount, 1);
        // None of the three download calls above emitted notified.
        QCOMPARE(spy.count(), 0);
    }

    void searchSettersNotifyOnlyForTheUniversityListAndLoaders() {
        auto* holder = providers.get<SearchItemProvider>();
        QSignalSpy spy(holder, &SearchItemProvider::notified);
        // Even with empty lists, these three list setters emit nothing.
        holder->setSearchedItemList({});
        holder->setSearchedBookItemList({});
        holder->setSearchedArticleItemList({});
        QCOMPARE(spy.count(), 0);
        holder->setUniversityItems({});
        holder->setLoader(true);
        holder->setLoadMoreLoader(true);
        // Each of the three calls since the last check emitted notified exactly once.
        QCOMPARE(spy.count(), 3);
        // universityItems converts to true even though it was set from an empty list.
        QVERIFY(holder->universityItems && holder->loader && holder->loadMoreLoader);
    }
};

TDL_TEST_MAIN(HolderSettersTest)
#include "tst_HolderSetters.moc"
