// The PDF exports of the statistics: what the documents say (read back with pdftotext), where they
// go (a folder of the user's own, a new file each time) and what happens when they cannot be written.
#include "AwaitTask.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/StatisticsExport.h"
#include "Components/Analytics/UserListPane.h"
#include "FileMode.h"
#include "LogCapture.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/Providers.h"
#include "Providers/SessionDurationProvider.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

using Json = nlohmann::ordered_json;
using List = StatisticsExport::List;
Q_DECLARE_METATYPE(StatisticsExport::List)

namespace {
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // A long list takes pdftotext a while on a busy machine.
    process.waitForFinished(120000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The non-empty lines of a document with their blanks squeezed.
QStringList lines(const QString& text) {
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            out << line.simplified();
    return out;
}
} // namespace

class StatisticsExportsTest : public QObject {
    Q_OBJECT
    Providers providers;
    AnalyticsProvider* holder = nullptr;
    QStringList opened;

private Q_SLOTS:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        holder = providers.get<AnalyticsProvider>();
        StatisticsExport::setOpenerForTesting([this](const QString& path) { opened << path; });
    }
    void init() {
        opened.clear();
        holder->emailListModel =
            Model::EmailListModel::fromJson(Json::parse(R"({"3":"c@x","1":"","7":"<b>g</b>@x"})"));
        holder->loggedInUserSessionModel =
            Model::LoggedInUserSessionModel::fromJson(Json::parse(R"({"3":"c@x","9":""})"));
        holder->userComparisonResult = Model::UserComparisonResult::compareUsers(
            *holder->emailListModel, &*holder->loggedInUserSessionModel);
        // The backend counts one user more than its list names: 4 minus the 2 signed in.
        holder->totalUsers = 4;
    }

    void userLists_data() {
        QTest::addColumn<List>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("total users: id before e-mail, markup kept as text")
            << List::TotalUsers << "TotalUsersList"
            << QStringList{"Index User ID Email", "1 3 c@x", "2 1", "3 7 <b>g</b>@x"};
        QTest::newRow("logged-in users: a row without e-mail keeps its number and id")
            << List::LoggedInUsers << "LoggedInUsersList"
            << QStringList{"No. Email User ID", "1 c@x 3", "2 9"};
        QTest::newRow("non-logged-in users: a row without e-mail has three empty cells")
            << List::NonLoggedInUsers << "NonLoggedInUsersList"
            << QStringList{"No. Email User ID", "2 <b>g</b>@x 7"};
    }
    void userLists() {
        QFETCH(List, list);
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        const std::optional<QString> path = awaitTask(StatisticsExport::exportList(list, *holder));
        QVERIFY(path);
        QCOMPARE(opened, QStringList{*path});
        QVERIFY(QFileInfo(*path).fileName().startsWith(name + QLatin1Char('-')));
        QVERIFY(path->endsWith(QLatin1String(".pdf")));
        QCOMPARE(lines(pdfText(*path)), expected);
        QCOMPARE(fileMode(*path), 0600u);
        QCOMPARE(fileMode(QFileInfo(*path).absolutePath()), 0700u);
        QVERIFY(path->startsWith(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                                 QLatin1Char('/')));
        QVERIFY(QFileInfo(*path).absolutePath() != QDir::tempPath());
    }

    // The rows of the user lists' tables, cell by cell: a row without an e-mail keeps its number
    // and id in the logged-in list and stays with three empty cells in the non-logged-in one.
    void userListTables() {
        using Rows = QList<QStringList>;
        QCOMPARE(StatisticsExport::totalUsers(*holder).rows,
                 (Rows{{"1", "3", "c@x"}, {"2", "1", ""}, {"3", "7", "<b>g</b>@x"}}));
        QCOMPARE(StatisticsExport::loggedInUsers(*holder).rows, (Rows{{"1", "c@x", "3"}, {"2", "", "9"}}));
        QCOMPARE(StatisticsExport::nonLoggedInUsers(*holder).rows,
                 (Rows{{"", "", ""}, {"2", "<b>g</b>@x", "7"}}));
        // Past the comparison's users, "N/A" rows keep their numbers.
        holder->totalUsers = 5;
        QCOMPARE(StatisticsExport::nonLoggedInUsers(*holder).rows,
                 (Rows{{"", "", ""}, {"2", "<b>g</b>@x", "7"}, {"3", "N/A", "N/A"}}));
    }

    // Each export is a new file; the one before it goes.
    void newFileEachTime() {
        const std::optional<QString> first =
            awaitTask(StatisticsExport::exportList(List::TotalUsers, *holder));
        const std::optional<QString> second =
            awaitTask(StatisticsExport::exportList(List::TotalUsers, *holder));
        QVERIFY(first && second);
        QVERIFY(*first != *second);
        QVERIFY(!QFile::exists(*first));
        QVERIFY(QFile::exists(*second));
    }

    void nothingToExport() {
        holder->loggedInUserSessionModel = Model::LoggedInUserSessionModel{};
        holder->userComparisonResult = Model::UserComparisonResult{};
        holder->totalUsers = 0;
        for (List list : {List::TotalUsers, List::LoggedInUsers, List::NonLoggedInUsers})
            QVERIFY(!awaitTask(StatisticsExport::exportList(list, *holder)));
        QVERIFY(opened.isEmpty());
        // A count above 0 with an empty list still writes the header row.
        holder->totalUsers = 4;
        holder->emailListModel = Model::EmailListModel{};
        const std::optional<QString> path =
            awaitTask(StatisticsExport::exportList(List::TotalUsers, *holder));
        QVERIFY(path);
        QCOMPARE(lines(pdfText(*path)), QStringList{"Index User ID Email"});
    }

    void loginHistory() {
        auto* sessions = providers.get<SessionDurationProvider>();
        sessions->insights = Model::SessionModel::listFromAnswer(Json::parse(
            R"({"data":[{"login_stamp":"2025-01-02","time_in":"09:00:00","time_out":null,"duration":"00:10:00"},
                        {"login_stamp":"2025-01-01","time_in":"10:00:00","time_out":"10:30:00","duration":"00:30:00"}]})"));
        std::optional<QString> path = awaitTask(StatisticsExport::exportTable(
            StatisticsExport::loginHistory(*sessions), QStringLiteral("LoginHistory")));
        QVERIFY(path);
        QCOMPARE(lines(pdfText(*path)),
                 (QStringList{"Date Time In Time Out Duration", "2025-01-02 09:00:00 - 00:10:00",
                              "2025-01-01 10:00:00 10:30:00 00:30:00"}));
        sessions->insights.clear();
        path = awaitTask(StatisticsExport::exportTable(StatisticsExport::loginHistory(*sessions),
                                                       QStringLiteral("LoginHistory")));
        QVERIFY(path);
        QCOMPARE(lines(pdfText(*path)), QStringList{"Date Time In Time Out Duration"});
    }

    void longListContinuesOnFurtherPages() {
        std::vector<Model::EmailEntry> entries;
        for (int i = 0; i < 120; ++i)
            entries.push_back({std::to_string(1000 + i), "user" + std::to_string(i) + "@x"});
        holder->emailListModel = Model::EmailListModel(entries);
        const std::optional<QString> path =
            awaitTask(StatisticsExport::exportList(List::TotalUsers, *holder));
        QVERIFY(path);
        const QString text = pdfText(*path);
        QVERIFY(text.contains(QStringLiteral("user119@x")));
        QVERIFY(text.count(QChar(0x0c)) >= 2); // form feeds between pages
    }

    // A list of thousands of users is written while the window keeps answering: the export hands
    // the event loop back before its document is done, its button turns meanwhile, and a second tap
    // starts no second export.
    void longListIsWrittenOffTheWindowsThread() {
        std::vector<Model::EmailEntry> entries;
        for (int i = 0; i < 10000; ++i)
            entries.push_back(
                {std::to_string(100000 + i), "student" + std::to_string(i) + "@university.example"});
        holder->emailListModel = Model::EmailListModel(entries);
        holder->totalUsers = 10000;
        QWidget window;
        providers.attach(&window);
        auto* pane = new UserListPane(List::TotalUsers, &window);
        pane->refresh(*holder, false);
        window.show();
        bool eventLoopRan = false;
        QTimer::singleShot(0, &window, [&eventLoopRan] { eventLoopRan = true; });
        pane->header()->tapTrailing();
        QVERIFY(pane->header()->isBusy());
        pane->header()->tapTrailing();
        QTRY_VERIFY(eventLoopRan);
        QVERIFY(opened.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!pane->header()->isBusy(), 60000);
        QCOMPARE(opened.size(), 1);
        const QStringList written = lines(pdfText(opened[0]));
        QCOMPARE(written.size(), 10001);
        QCOMPARE(written.last(), QStringLiteral("10000 109999 student9999@university.example"));
    }

    // The folder is never followed through a link: the export fails and says so.
    void linkedFolderIsRefused() {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
                               QStringLiteral("/exports");
        QDir(folder).removeRecursively();
        QTemporaryDir elsewhere;
        QVERIFY(QFile::link(elsewhere.path(), folder));
        LogCapture log;
        QVERIFY(!awaitTask(StatisticsExport::exportList(List::TotalUsers, *holder)));
        QVERIFY(opened.isEmpty());
        QVERIFY(log.contains(QStringLiteral("The PDF could not be written. Please try again.")));
        QVERIFY(QDir(elsewhere.path()).isEmpty());
        QFile::remove(folder);
        QVERIFY(awaitTask(StatisticsExport::exportList(List::TotalUsers, *holder)));
    }
};

TDL_TEST_MAIN(StatisticsExportsTest)
#include "tst_StatisticsExports.moc"
