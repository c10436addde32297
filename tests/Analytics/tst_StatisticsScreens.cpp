// The statistics screens as a user meets them: the sign-in from the profile's Analytics row, the
// desktop overview and per-student screens, and the compact pages, against the doubles.
#include "Components/Analytics/CustomAnalyticBackButton.h"
#include "Components/Analytics/CustomBarChart.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/CustomKeywordButtonText.h"
#include "Components/Analytics/DateRangeCustomButtons.h"
#include "Components/Analytics/IndividualDateRangeCustomButtons.h"
#include "Components/Analytics/KeywordGrid.h"
#include "Components/Analytics/StatisticsEmptyPane.h"
#include "Components/Analytics/StatisticsExport.h"
#include "Components/Analytics/StudentSearchField.h"
#include "Components/Analytics/UserList.h"
#include "Components/Analytics/UserListPane.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/ShowBooksWidget.h"
#include "Components/SizedWidget.h"
#include "Components/Styles.h"
#include "Desktop/Analytics/AnalyticScreensDesktop.h"
#include "Desktop/Analytics/AnalyticsSignInEntry.h"
#include "Desktop/Analytics/AverageSessionPane.h"
#include "Desktop/Analytics/IndividualScreenDesktop.h"
#include "Desktop/Analytics/KeywordPane.h"
#include "Desktop/Analytics/LoginHistoryPane.h"
#include "Desktop/Analytics/PopularBooksPane.h"
#include "LogCapture.h"
#include "Providers/HomeProvider.h"
#include "Providers/SessionDurationProvider.h"
#include "Screens/Analytics/AnalyticsScreen.h"
#include "Screens/Analytics/AverageSessionComponent.h"
#include "Screens/Analytics/IndividualPopularBooksComponent.h"
#include "Screens/Analytics/IndividualStatisticComponent.h"
#include "Screens/Analytics/IndividualStatisticScreen.h"
#include "Screens/Analytics/LoggedInUsersComponent.h"
#include "Screens/Analytics/NonLoggedInUsersComponent.h"
#include "Screens/Analytics/PopularBooksScreen.h"
#include "Screens/Analytics/TotalUsersComponent.h"
#include "StatisticsFrame.h"
#include "TestEnvironment.h"
#include "l10n/AppLocalizations.h"

#include <QApplication>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QtTest>

using Pane = AnalyticScreensDesktop::Pane;
using StudentPane = IndividualScreenDesktop::Pane;
using Tile = AnalyticsComponent::Tile;

using Json = nlohmann::ordered_json;

namespace {
// Parses the recorded request's body with nlohmann and returns the start date of its first date
// range. A body that lacks a string there makes get<std::string> throw, which stops the test
// instead of failing one check.
QString startDateOf(const RecordedRequest& request) {
    return QString::fromStdString(
        Json::parse(request.body.toStdString())["dateRanges"][0]["startDate"].get<std::string>());
}

// The readings of a report: its first pages (a long report goes on with pages that carry an offset).
QList<RecordedRequest> readingsOf(const AnalyticsReportDouble& reports, const QString& report) {
    // Requests whose JSON body has an "offset" key are later pages of the same reading. Dropping
    // them leaves one entry per reading: a year of weekday sessions read over two pages still
    // counts once.
    QList<RecordedRequest> readings;
    // Keeps the double's order of the requests, so last() is the most recent first page.
    for (const RecordedRequest& request : reports.requestsOf(report))
        if (!Json::parse(request.body.toStdString()).contains("offset"))
            readings.append(request);
    return readings;
}

// The period word of the last request for the logged-in users.
QString lastSessionsFilter(const BackendDouble& backend) {
    // Stays empty when no request went to the sessions path. The loop overwrites it on each match,
    // so the last matching request wins.
    QString filter;
    // The path must match exactly, with its leading "/api/", and the body must be JSON with a
    // string "filter", or the parse or the get throws.
    for (const RecordedRequest& r : backend.requests())
        if (r.path == "/api/filter-student-login-sessions")
            filter = QString::fromStdString(Json::parse(r.body.toStdString())["filter"].get<std::string>());
    return filter;
}

// An opener that, instead of showing the page, requests the URL the sign-in hands it. The sign-in
// then goes on as if someone had visited that page. The same opener is used again at 1178 and 1182
// to approve pages recorded by hand.
AnalyticsSignInService::BrowserOpener fetchingBrowser() {
    // It returns true whatever becomes of the request, because the fetch is only started here and
    // not awaited.
    return [](const QUrl& url) {
        // A function-local static, created on the first call and shared by every opener
        // fetchingBrowser makes. Its replies keep working after the lambda that started them has
        // returned.
        static QNetworkAccessManager network;
        QNetworkReply* reply = network.get(QNetworkRequest(url));
        // The reply is its own context, so it is freed on the event loop once finished. Its
        // content is never read.
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        return true;
    };
}

// The mean session of each weekday, Monday to Sunday, over the days of a range, in the chart's form;
// and the busiest of them.
std::pair<QStringList, QString> weekdayAverages(const AnalyticsSample& sample, const QDate& from,
                                                const QDate& to) {
    // Per-weekday sums, indexed by QDate::dayOfWeek() - 1 (Monday 1 gives index 0, Sunday 7 gives
    // index 6). They are doubles so the mean below is not cut to whole seconds.
    double seconds[7] = {}, sessions[7] = {};
    // Both ends of the range are included. Sessions outside it add to no weekday.
    for (const AnalyticsSample::Session& session : sample.sessions)
        if (session.date >= from && session.date <= to) {
            // Adds each session's length to the sum for its weekday.
            seconds[session.date.dayOfWeek() - 1] += session.seconds;
            // Counts the session for its weekday; the mean below divides the sum by this count.
            sessions[session.date.dayOfWeek() - 1] += 1;
        }
    // Day names in the same Monday-first order as the indexes, so days[d] names the mean at index
    // d.
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    QStringList texts;
    QString busiest;
    // Starts at 0 and rises only on a strictly greater mean. A range without sessions leaves
    // busiest empty, and a tie keeps the earlier weekday: equal means on Monday and Wednesday give
    // "Mon".
    double highest = 0;
    for (int d = 0; d < 7; ++d) {
        // A weekday without sessions reads 0 rather than dividing by zero. That yields the "0.0"
        // bars expected at 652.
        const double mean = sessions[d] > 0 ? seconds[d] / sessions[d] : 0;
        // Rounds the mean to whole minutes, half away from zero: a mean of 3930 s is 65.5 min,
        // which gives 66.
        const qint64 minutes = std::llround(mean / 60);
        // The bar's text is hours, a dot, then the rest in minutes, unpadded. So 66 minutes reads
        // "1.6", 5 minutes reads "0.5" and 50 minutes reads "0.50".
        texts << QStringLiteral("%1.%2").arg(minutes / 60).arg(minutes % 60);
        // Compares the exact means, not the rounded minutes.
        if (mean > highest) {
            highest = mean;
            busiest = QString::fromLatin1(days[d]);
        }
    }
    // The seven texts in Monday-to-Sunday order, and the busiest day's short name or an empty
    // string.
    return {texts, busiest};
}

// The mean of the sessions of a range as "<h> h : <m> min"; a range without sessions reads 0.
QString averageOf(const AnalyticsSample& sample, const QDate& from, const QDate& to) {
    // One running total over all days of the range, unlike the per-weekday sums above.
    double seconds = 0, sessions = 0;
    for (const AnalyticsSample::Session& session : sample.sessions)
        if (session.date >= from && session.date <= to) {
            seconds += session.seconds;
            sessions += 1;
        }
    // Without sessions the result is 0 minutes. Otherwise the mean is rounded to minutes: sessions
    // of 1800 s and 5400 s give a 3600 s mean, 60 minutes, and so "1 h : 0 min".
    const qint64 minutes = sessions > 0 ? std::llround(seconds / sessions / 60) : 0;
    // Minutes above an hour roll into hours: 75 minutes gives "1 h : 15 min".
    return QStringLiteral("%1 h : %2 min").arg(minutes / 60).arg(minutes % 60);
}

// How many users searched each term over a range (one search a day at most per user).
QMap<QString, int> searchTotals(const AnalyticsSample& sample, const QDate& from, const QDate& to) {
    // A QMap, so its keys come out sorted by term. The ranking test at 1232 compares only the set
    // of keys, and it reads the order from the counts.
    QMap<QString, int> totals;
    // Each matching event adds one, so two searches of the same term in the range count 2. Events
    // of other names, or outside the range, are skipped.
    for (const AnalyticsSample::Event& event : sample.events)
        if (event.name == QLatin1String("tdl_search") && event.date >= from && event.date <= to)
            ++totals[event.term];
    return totals;
}

// The books downloaded on a day, as "title|author".
QSet<QString> downloadedOn(const AnalyticsSample& sample, const QDate& day) {
    // A set, so a book downloaded several times that day appears once; the page's card count at
    // 1305 is compared against this size.
    QSet<QString> books;
    // Only events dated exactly that day count, not a range.
    for (const AnalyticsSample::Event& event : sample.events)
        if (event.name == QLatin1String("tdl_download") && event.date == day)
            books.insert(event.title + QLatin1Char('|') + event.author);
    return books;
}

// findChildren searches the whole tree and ignores visibility, so hidden labels' texts are
// included too. Checks that need a shown label use isVisibleTo instead.
QStringList textsOf(const QWidget* page) {
    // Only QLabel texts. Keyword chips are gathered separately at 793.
    QStringList texts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Counts the group's members who have no session on or after since. There is no upper bound on the
// date.
int groupWithoutSession(const AnalyticsSample& sample, const QDate& since) {
    int count = 0;
    // Checks each member against every session, one full pass per member.
    for (const AnalyticsSample::Member& member : sample.group) {
        // Becomes true once any session of this member falls on or after since.
        bool signedIn = false;
        for (const AnalyticsSample::Session& session : sample.sessions)
            signedIn = signedIn || (session.userId == member.id && session.date >= since);
        // A member with no session at all also counts as without a session.
        count += signedIn ? 0 : 1;
    }
    return count;
}
} // namespace

// Registers the double's enums with the meta-type system so they can be QTest data columns and be
// read by QFETCH.
Q_DECLARE_METATYPE(OAuthDouble::Token)
Q_DECLARE_METATYPE(OAuthDouble::Page)

class StatisticsScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Every test of this class signs in through the fetching opener. The test at 1165 swaps in its
    // own opener and puts this one back.
    void initTestCase() { AnalyticsSignInEntry::setBrowserOpenerForTesting(fetchingBrowser()); }
    // Each test starts from US English system languages, so texts resolve to English unless a test
    // changes them.
    void init() { setSystemLanguages({QStringLiteral("en-US")}); }
    // Resets the current localisation to English and clears the system languages, so a French or
    // language-changing test leaves no trace for the next one.
    void cleanup() {
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("en")));
        setSystemLanguages({});
    }

    // The Analytics row's sign-in: the overview over the whole window, or what the user is told;
    // the token of an earlier sign-in is replaced by a granted one (empty or not) and kept otherwise.
    void signInFromTheProfile_data() {
        // How the double's authorisation page answers: approve, deny or error.
        QTest::addColumn<OAuthDouble::Page>("page");
        // How the double's token exchange answers: issue a token, issue an empty one, answer
        // without one, or refuse.
        QTest::addColumn<OAuthDouble::Token>("token");
        // The page expected on top of the navigator after the sign-in.
        QTest::addColumn<QString>("top");
        // A message that must reach the log; an empty one means no message is checked.
        QTest::addColumn<QString>("toast");
        // The existing comment lists the three expected outcomes.
        QTest::addColumn<QString>("kept"); // "issued", "earlier" or "" (emptied)
        // A granted sign-in pushes the overview and stores the first token the double issued.
        QTest::newRow("granted") << OAuthDouble::Page::Approve << OAuthDouble::Token::Issue
                                 << "AnalyticScreensDesktop"
                                 << ""
                                 << "issued";
        // An issued but empty token counts as a failed sign-in, yet it still replaces the earlier
        // token, which leaves the token empty.
        QTest::newRow("empty token") << OAuthDouble::Page::Approve << OAuthDouble::Token::EmptyToken
                                     << "ProfileScreenDesktop"
                                     << "Try again! Authorization didn't succeed"
                                     << "";
        // A failed exchange keeps the earlier token.
        QTest::newRow("no access token in the answer")
            << OAuthDouble::Page::Approve << OAuthDouble::Token::NoToken << "ProfileScreenDesktop"
            << "An error occurred during authorization. Please try again."
            << "earlier";
        QTest::newRow("token refused")
            << OAuthDouble::Page::Approve << OAuthDouble::Token::Refuse << "ProfileScreenDesktop"
            << "An error occurred during authorization. Please try again."
            << "earlier";
        // An error page fails before any exchange, so the earlier token stays.
        QTest::newRow("error of the authorisation page")
            << OAuthDouble::Page::Error << OAuthDouble::Token::Issue << "ProfileScreenDesktop"
            << "An error occurred during authorization. Please try again."
            << "earlier";
        // A denial shows no toast. The cancel line is checked separately at 461.
        QTest::newRow("denied: nothing shown")
            << OAuthDouble::Page::Deny << OAuthDouble::Token::Issue << "ProfileScreenDesktop"
            << ""
            << "earlier";
    }
    // Drives the whole sign-in from the profile page and checks four things: the page on top, the
    // log, the stored token, and that the token never appears in the log.
    void signInFromTheProfile() {
        QFETCH(OAuthDouble::Page, page);
        QFETCH(OAuthDouble::Token, token);
        QFETCH(QString, top);
        QFETCH(QString, toast);
        QFETCH(QString, kept);
        StatisticsFrame frame;
        // Starts only the doubles; the navigator holds just the profile page, which 458 expects as
        // depth 1 on failure.
        QVERIFY(frame.doubles.start());
        frame.doubles.oauth.page = page;
        frame.doubles.oauth.token = token;
        // A known earlier token, so the rows can tell "kept" apart from "replaced" or "emptied".
        const QString earlier = QStringLiteral("ya29.of-an-earlier-sign-in");
        frame.analytics()->setAccessToken(earlier);
        // Started before the sign-in, so every toast and log line it writes is captured.
        LogCapture log;
        // Waits for the sign-in task to end. By then the fetching opener's request has reached the
        // double.
        awaitTask(AnalyticsSignInEntry::authenticateWithGoogleUsingDesktop(frame.navigator->currentPage()));
        QCOMPARE(frame.topName(), top);
        // Depth 2 means the overview was pushed over the profile; any failure stays at depth 1.
        QCOMPARE(frame.navigator->depth(), top == QLatin1String("AnalyticScreensDesktop") ? 2 : 1);
        // On failure, QVERIFY2 prints every captured line.
        if (!toast.isEmpty())
            QVERIFY2(log.contains(toast), qPrintable(log.lines().join('\n')));
        if (page == OAuthDouble::Page::Deny)
            QVERIFY(log.contains(QStringLiteral("Google Sign-In canceled by the user")));
        // value(0) gives an empty QString when no token was issued, so a granted row without an
        // issued token fails here.
        QCOMPARE(frame.analytics()->accessToken, kept == QLatin1String("issued")
                                                     ? frame.doubles.oauth.issuedTokens.value(0)
                                                 : kept == QLatin1String("earlier") ? earlier
                                                                                    : QString());
        // No captured line may hold the prefix of the earlier token; firstLineWithAny is expected
        // to give an empty string when none matches.
        QCOMPARE(log.firstLineWithAny({QStringLiteral("ya29.")}), QString());
        if (top == QLatin1String("AnalyticScreensDesktop")) {
            // Only reached in the granted row, where the overview is the current page.
            auto* overview = qobject_cast<AnalyticScreensDesktop*>(frame.navigator->currentPage());
            // The tiles come out of "loading" once the first reports have been answered.
            QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
            // The user count comes with the group's list, which the first load does not await.
            QTRY_COMPARE(overview->tile(Pane::TotalUsers)->valueLabel()->text(),
                         QString::number(frame.doubles.backend.analytics.group.size()));
        }
    }

    // The desktop overview: its loading state, the user counts, which tile opens which right pane,
    // band folding through the home state, and hover marks set on the holder.
    void overviewTilesAndPanes() {
        StatisticsFrame frame;
        QVERIFY(frame.start());
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        // Checked right after the push, before the event loop has delivered any answer.
        QCOMPARE(overview->tileListState(), QStringLiteral("loading"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        // The holder's user count reaches the group's size once the group list arrives.
        QTRY_COMPARE(frame.analytics()->totalSiteUserLength(),
                     int(frame.doubles.backend.analytics.group.size()));
        // Gives the pending answers a moment before the expected count is worked out.
        QTest::qWait(20);
        // The first range starts today, so members without a session since today count as not
        // signed in.
        const int nonLogged =
            groupWithoutSession(frame.doubles.backend.analytics, frame.doubles.backend.analytics.today);
        QTRY_COMPARE(overview->tile(Pane::NonLoggedInUsers)->valueLabel()->text(),
                     QString::number(nonLogged));
        // No pane is selected yet, so the right side shows the empty pane.
        QVERIFY(qobject_cast<StatisticsEmptyPane*>(overview->currentRightPane()));

        // Tapping the title selects that tile and shows its list pane.
        overview->tile(Pane::TotalUsers)->tapTitle();
        auto* list = qobject_cast<UserListPane*>(overview->currentRightPane());
        QVERIFY(list);
        // The total list has one row per group member.
        QCOMPARE(list->body()->rowCount(), int(frame.doubles.backend.analytics.group.size()));
        // Only the tapped tile is marked as selected.
        QVERIFY(overview->tile(Pane::TotalUsers)->options().selected);
        QVERIFY(!overview->tile(Pane::LoggedInUsers)->options().selected);

        // The trailing icon opens the list too, here the non-logged-in one.
        overview->tile(Pane::NonLoggedInUsers)->tapTrailing();
        list = qobject_cast<UserListPane*>(overview->currentRightPane());
        QCOMPARE(list->list(), StatisticsExport::List::NonLoggedInUsers);
        // The list's rows match the count worked out from the sample.
        QCOMPARE(list->body()->rowCount(), nonLogged);

        // The keyword band folds and unfolds through the home state, which keeps it.
        auto* home = frame.providers.get<HomeProvider>();
        // The first tap turns the home flag off and opens the band: the icon points up and the
        // band gets a height. The second tap turns the flag back on.
        overview->tile(Pane::TopKeywords)->tapTrailing();
        QVERIFY(!home->topKeyWords);
        QCOMPARE(overview->tile(Pane::TopKeywords)->trailingIcon(), StatisticsGlyphs::Glyph::Up);
        QVERIFY(overview->tile(Pane::TopKeywords)->band()->height() > 0);
        overview->tile(Pane::TopKeywords)->tapTrailing();
        QVERIFY(home->topKeyWords);

        // Hover marks go through the holder.
        overview->selectPane(Pane::None);
        // Marks are set on the holder, not on the widgets, and the tiles follow them.
        frame.analytics()->setNonLoggedUser(true);
        QCOMPARE(overview->tile(Pane::NonLoggedInUsers)->titleColor(), QColor(0xFFEA6517));
        frame.analytics()->setIndividual(true);
        // The individual chip draws with a fill once the holder's individual flag is set. Its
        // width of 154 is 11 % of 1400, the window width this expects.
        QVERIFY(overview->individualChip()->usesFill());
        // The chip is held to 11 % of the window width.
        QVERIFY(qAbs(overview->individualChip()->width() - 154) <= 1);
    }

    // A panel's own thumb is hidden (both panels' on the overview, the left one's on the student
    // screen); a list or grid scrolling inside a panel, such as the keyword band or the popular
    // books, keeps the orange thumb.
    void panelThumbs_data() {
        // Whether the student screen is checked instead of the overview.
        QTest::addColumn<bool>("student");
        QTest::newRow("overview") << false;
        QTest::newRow("student") << true;
    }
    // Puts a 3000-pixel body into each panel and a small inner scroll area into the left one. It
    // then counts the theme's orange pixels in each scroll bar.
    void panelThumbs() {
        QFETCH(bool, student);
        // The application's scroll bars, as the theme styles them.
        qApp->setStyleSheet(Styles::styleSheet(Styles::themeData(false)));
        // Clears the style sheet on every way out of the test, a failed check included, so later
        // tests draw plainly.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        StatisticsFrame frame;
        QVERIFY(frame.start());
        // The cast gives both branches of the conditional the common base type.
        StatisticsPage* page =
            student ? static_cast<StatisticsPage*>(
                          frame.push<IndividualScreenDesktop>(QStringLiteral("IndividualScreenDesktop")))
                    : frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        // 3000 pixels of minimum height is more than any window used here, so whatever holds it
        // has to scroll.
        const auto tall = [] {
            auto* body = new QWidget;
            body->setMinimumHeight(3000);
            return body;
        };
        // 200 pixels high around a 3000-pixel body, so its own bar always has a range.
        auto* inner = new QScrollArea;
        inner->setWidget(tall());
        inner->setFixedHeight(200);
        page->leftColumn()->addWidget(inner);
        page->leftColumn()->addWidget(tall());
        page->rightColumn()->addWidget(tall());
        // Walks from the column's layout to its widget, then the viewport, then the scroll area. A
        // different nesting gives a null cast and a crash here, not a failed check.
        const auto panelBar = [](QVBoxLayout* column) {
            // The column's widget sits in the viewport of the panel's scroll area.
            return qobject_cast<QScrollArea*>(column->parentWidget()->parentWidget()->parentWidget())
                ->verticalScrollBar();
        };
        // Counts only pixels exactly equal to the theme's orange in a grab of the bar, so
        // antialiased edges add nothing.
        const auto orangeIn = [](QScrollBar* bar) {
            const QImage drawn = bar->grab().toImage();
            int orange = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    orange += drawn.pixelColor(x, y) == QColor(Styles::orange);
            return orange;
        };
        // Waits until each bar is shown and has a range; before that a grab would hold no thumb.
        for (QScrollBar* bar :
             {inner->verticalScrollBar(), panelBar(page->leftColumn()), panelBar(page->rightColumn())})
            QTRY_VERIFY(bar->isVisible() && bar->maximum() > 0);
        // A scroll area inside a panel keeps the orange thumb.
        QVERIFY(orangeIn(inner->verticalScrollBar()) > 0);
        // The left panel's own thumb is hidden on both screens.
        QCOMPARE(orangeIn(panelBar(page->leftColumn())), 0);
        // The right panel shows orange only on the student screen; on the overview it is hidden as
        // well.
        QCOMPARE(orangeIn(panelBar(page->rightColumn())) > 0, student);
    }

    // Failed requests show an error, not "no users" and not everyone as signed out.
    void failuresShowAnError() {
        // A failed sessions request and an unreadable popular-books answer must show errors, while
        // the group list still loads.
        StatisticsFrame frame;
        QVERIFY(frame.start());
        // The logged-in sessions request answers 500.
        frame.doubles.backend.setOverride(QStringLiteral("filter-student-login-sessions"),
                                          DoubleAnswer::json(500, "{}"));
        // An answer that cannot be read fails the report (an error status only empties it).
        frame.doubles.reports.setAnswer(QStringLiteral("popularBooks"), DoubleAnswer::json(200, "[]"));
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        // The group's e-mail list arrives despite the failed sessions request.
        QTRY_VERIFY(frame.analytics()->emailListModel.has_value());
        // With the sessions unknown, the tile shows a dash and no count.
        QCOMPARE(overview->tile(Pane::NonLoggedInUsers)->valueLabel()->text(), QStringLiteral("–"));
        overview->selectPane(Pane::NonLoggedInUsers);
        // The non-logged-in list shows its error state rather than every user as signed out.
        QCOMPARE(qobject_cast<UserListPane*>(overview->currentRightPane())->body()->state(),
                 QStringLiteral("error"));
        overview->selectPane(Pane::TotalUsers);
        // The total list does not depend on the sessions, so it still lists.
        QCOMPARE(qobject_cast<UserListPane*>(overview->currentRightPane())->body()->state(),
                 QStringLiteral("list"));
        overview->selectPane(Pane::PopularBooks);
        // The unreadable popular-books report leaves a visible label in its pane.
        QVERIFY(overview->currentRightPane()->findChild<QLabel*>()->isVisible());
    }

    // A report answered with an error leaves its pane empty, as a report without rows: the empty
    // text, no chips, empty bars; never the figures of the range or student before, and no error.
    void errorAnswerEmptiesItsPane_data() {
        // Whether the report belongs to the student screen or to the overview.
        QTest::addColumn<bool>("student");
        // The report refused in the second range.
        QTest::addColumn<QString>("report");
        QTest::newRow("overview: sessions") << false << "sessionsByWeekday";
        QTest::newRow("overview: keywords") << false << "topKeywords";
        QTest::newRow("overview: books") << false << "popularBooks";
        QTest::newRow("student: sessions") << true << "studentSessions";
        QTest::newRow("student: keywords") << true << "studentKeywords";
        QTest::newRow("student: books") << true << "studentBooks";
    }
    // Loads a year first so every pane has figures, then refuses one report for a week. Its pane
    // must end empty, with none of the year's figures left.
    void errorAnswerEmptiesItsPane() {
        QFETCH(bool, student);
        QFETCH(QString, report);
        StatisticsFrame frame;
        QVERIFY(frame.start());
        AnalyticScreensDesktop* overview = nullptr;
        IndividualScreenDesktop* screen = nullptr;
        RangeButtonRow* range = nullptr;
        if (student) {
            screen = frame.push<IndividualScreenDesktop>(QStringLiteral("IndividualScreenDesktop"));
            // Sets the id without tapping search. The range click below reloads with it.
            screen->searchField()->lineEdit()->setText(QStringLiteral("12"));
            range = screen->rangeButtons();
        } else {
            overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
            QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
            range = overview->rangeButtons();
        }
        // A year of figures first.
        QTest::mouseClick(range->button(4), Qt::LeftButton);
        // Each wait is joined with the other screen's flag, so it applies only to the screen under
        // test.
        QTRY_VERIFY(!frame.analytics()->topKeywordTerms().isEmpty() || student);
        QTRY_VERIFY(!frame.analytics()->studentKeywordTerms().isEmpty() || !student);
        QTRY_VERIFY(frame.analytics()->popularBookLength() > 0 || student);
        QTRY_VERIFY(frame.analytics()->individualPopularBookModel || !student);
        // Waits until both loaders are idle, so the year's answers cannot land after the week's
        // request.
        QTRY_VERIFY(!frame.analytics()->filterLoader && !frame.analytics()->individualFilterLoader);
        // The headline average of the year is known before the change.
        QTRY_VERIFY(!(student ? frame.analytics()->totalIndividualHomeAverageSessionTime()
                              : frame.analytics()->totalHomeAverageSessionTime())
                         .isEmpty());
        // Then a week whose report is refused.
        frame.doubles.reports.setAnswer(report, DoubleAnswer::json(500, R"({"error":{"code":500}})"));
        // Button 1 is the week range.
        QTest::mouseClick(range->button(1), Qt::LeftButton);
        QWidget* pane = nullptr;
        // Selects the matching pane on whichever screen is under test and keeps it in pane.
        const auto select = [&](Pane overviewPane, StudentPane studentPane) {
            if (student) {
                screen->selectPane(studentPane);
                pane = screen->currentRightPane();
            } else {
                overview->selectPane(overviewPane);
                pane = overview->currentRightPane();
            }
        };
        // "studentSessions" ends in "essions" and "sessionsByWeekday" ends in "Weekday", so both
        // session reports take this branch.
        if (report.endsWith(QLatin1String("essions")) || report.endsWith(QLatin1String("Weekday"))) {
            select(Pane::AverageSession, StudentPane::AverageSession);
            auto* average = qobject_cast<AverageSessionPane*>(pane);
            QVERIFY(average);
            // Seven "0.0" bars, as weekdayAverages gives for a range without sessions.
            QTRY_COMPARE(average->chart()->texts(), QStringList(7, QStringLiteral("0.0")));
            // After the refusal the overview's headline reads zero, and the student's is empty.
            QCOMPARE(average->largeLabel()->text(), student ? QString() : QStringLiteral("0 h : 0 min"));
            // No busiest day is named once the report is empty.
            QCOMPARE(average->header()->trailingText(), QString());
        } else if (report.endsWith(QLatin1String("Keywords"))) {
            select(Pane::TopKeywords, StudentPane::TopKeywords);
            auto* keywords = qobject_cast<KeywordPane*>(pane);
            QVERIFY(keywords);
            QTRY_VERIFY(keywords->grid()->keywords().isEmpty());
            // Only the student grid shows its empty message; the overview's stays hidden and
            // blank.
            QCOMPARE(keywords->grid()->messageLabel()->isVisibleTo(keywords), student);
            QCOMPARE(keywords->grid()->messageLabel()->text(),
                     student ? QStringLiteral("No data found") : QString());
        } else {
            select(Pane::PopularBooks, StudentPane::PopularBooks);
            auto* books = qobject_cast<PopularBooksPane*>(pane);
            QVERIFY(books);
            // The book list is empty, not the year's books.
            QTRY_VERIFY(books->books().isEmpty());
            QVERIFY(books->messageLabel()->isVisibleTo(books));
            QCOMPARE(books->messageLabel()->text(), QStringLiteral("No Book Found"));
        }
        // An error status empties the pane without showing the failure text.
        QVERIFY(!textsOf(pane).contains(QStringLiteral("Something went wrong")));
    }

    // When a token is refused during a reload on the student screen, every statistics page closes
    // and the user is told.
    void expiredTokenClosesTheStatistics() {
        StatisticsFrame frame;
        QVERIFY(frame.start());
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        // The chip pushes the student screen over the overview.
        overview->individualChip()->tap();
        QCOMPARE(frame.topName(), QStringLiteral("IndividualScreenDesktop"));
        // With no accepted tokens, the report double refuses the current one.
        frame.doubles.reports.acceptedTokens.clear();
        LogCapture log;
        // Changing the range through the holder starts a reload, which meets the refusal.
        frame.analytics()->setSelectDateRangeValue(QStringLiteral("Week"));
        // Both statistics pages are popped, leaving only the profile.
        QTRY_COMPARE(frame.navigator->depth(), 1);
        QCOMPARE(frame.topName(), QStringLiteral("ProfileScreenDesktop"));
        QVERIFY(log.contains(QStringLiteral("Session Time Out!")));
    }

    // French texts on the overview and in a login-history pane built directly.
    void frenchTexts() {
        // Set before the frame is built, so the screens start in French; cleanup resets it.
        AppLocalizations::setCurrent(lookupAppLocalizations(QStringLiteral("fr")));
        StatisticsFrame frame;
        QVERIFY(frame.start());
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QCOMPARE(overview->tile(Pane::TotalUsers)->titleLabel()->text(),
                 QStringLiteral("Utilisateurs totaux"));
        QCOMPARE(overview->tile(Pane::AverageSession)->titleLabel()->text(),
                 QStringLiteral("Durée moyenne des sessions"));
        QCOMPARE(overview->individualChip()->text(), QStringLiteral("Statistiques individuelles"));
        QStringList texts;
        for (QLabel* label : overview->findChildren<QLabel*>())
            texts << label->text();
        // This label keeps its English text in the French overview.
        QVERIFY(texts.contains(QStringLiteral("Analytics")));
        QVERIFY(texts.contains(QStringLiteral("Filtres:")));
        QVERIFY(texts.contains(QStringLiteral("Plage de dates")));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        // Built outside any screen, yet it takes the current French texts.
        auto* history = new LoginHistoryPane(&frame.window);
        QCOMPARE(history->idLabel()->text(), QString::fromUtf8("Nom d'affichage"));
    }

    // A change of the system's languages while a statistics screen is open gives its texts again in
    // the language it resolves to; what the user typed stays.
    void aChangeOfLanguageRebuildsTheTexts_data() {
        // Which screen or part of it to build; each key is handled at 764.
        QTest::addColumn<QString>("screen");
        // A text that must show before the change and again after switching back.
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("french");
        QTest::newRow("overview tile") << "overview"
                                       << "Total Users"
                                       << "Utilisateurs totaux";
        QTest::newRow("overview chip") << "overview"
                                       << "Individual Statistic"
                                       << "Statistiques individuelles";
        QTest::newRow("overview filters") << "overview"
                                          << "Filters:"
                                          << "Filtres:";
        QTest::newRow("overview pane open")
            << "averagePane"
            << "Average time you spent daily on this device in the app"
            << "Temps moyen que vous avez passé quotidiennement sur cet appareil dans l'application";
        QTest::newRow("overview pane failed") << "failedPopular"
                                              << "Something went wrong"
                                              << "Quelque chose s'est mal passé";
        QTest::newRow("student tile, typed id stays") << "student"
                                                      << "Login History List"
                                                      << "Historique des connexions";
        QTest::newRow("student history box") << "student"
                                             << "Display Name"
                                             << "Nom d'affichage";
        // In French, the compact bar's title is lower case, unlike the desktop texts.
        QTest::newRow("compact overview bar") << "compact"
                                              << "Analytics"
                                              << "analytique";
        QTest::newRow("compact overview tile") << "compact"
                                               << "Most Active Days"
                                               << "Jours les plus actifs";
        QTest::newRow("compact average page") << "compactAverage"
                                              << "Average Session Duration"
                                              << "Durée moyenne des sessions";
        QTest::newRow("compact user list") << "compactLogged"
                                           << "Logged-in Users"
                                           << "Utilisateurs connectés";
        QTest::newRow("compact student tile") << "compactStudent"
                                              << "Top Search Keywords"
                                              << "Mots-clés de recherche les plus populaires";
    }
    // Builds the chosen screen in English, switches the system to French, then back to British
    // English. It checks that the texts follow each time and that a typed id survives.
    void aChangeOfLanguageRebuildsTheTexts() {
        QFETCH(QString, screen);
        QFETCH(QString, english);
        QFETCH(QString, french);
        StatisticsFrame frame;
        // An unreadable popular-books answer, set before start so the first load already fails.
        if (screen == QLatin1String("failedPopular"))
            frame.doubles.reports.setAnswer(QStringLiteral("popularBooks"), DoubleAnswer::json(200, "[]"));
        QVERIFY(frame.start());
        // The existing comment explains the target; it is set in each branch below.
        QWidget* shown = nullptr; // the part of the screen whose texts are read
        IndividualScreenDesktop* student = nullptr;
        if (screen == QLatin1String("overview") || screen == QLatin1String("averagePane") ||
            screen == QLatin1String("failedPopular")) {
            auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
            QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
            if (screen == QLatin1String("averagePane"))
                overview->selectPane(Pane::AverageSession);
            if (screen == QLatin1String("failedPopular"))
                overview->selectPane(Pane::PopularBooks);
            // Reads the whole overview for the tile, chip and filter rows, and only the right pane
            // for the pane rows.
            shown = screen == QLatin1String("overview") ? overview : overview->currentRightPane();
        } else if (screen == QLatin1String("student")) {
            student = frame.push<IndividualScreenDesktop>(QStringLiteral("IndividualScreenDesktop"));
            // Typed key by key without searching, so the body turns to "noData" and no search is
            // sent.
            QTest::keyClicks(student->searchField()->lineEdit(), QStringLiteral("99"));
            QCOMPARE(student->bodyState(), QStringLiteral("noData"));
            shown = student;
        } else if (screen == QLatin1String("compact")) {
            auto* overview = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
            QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
            shown = overview;
        } else if (screen == QLatin1String("compactAverage")) {
            shown = frame.push<AverageSessionComponent>(QStringLiteral("AverageSessionComponent"));
        } else if (screen == QLatin1String("compactLogged")) {
            shown = frame.push<LoggedInUsersComponent>(QStringLiteral("LoggedInUsersComponent"));
        } else {
            shown = frame.push<IndividualStatisticScreen>(QStringLiteral("IndividualStatisticScreen"));
        }
        // The screen may rebuild its children when the language changes. The guard turns a deleted
        // widget into an empty list instead of a dangling pointer.
        const QPointer<QWidget> guard(shown);
        // Label texts plus keyword chip texts, since chips are not QLabels.
        const auto texts = [guard] {
            QStringList all = guard ? textsOf(guard) : QStringList();
            if (guard)
                for (const CustomKeywordButtonText* chip : guard->findChildren<CustomKeywordButtonText*>())
                    all << chip->text();
            return all;
        };
        // On failure, prints every text read, joined by bars.
        QVERIFY2(texts().contains(english), qPrintable(texts().join(QLatin1Char('|'))));
        QVERIFY(!texts().contains(french));

        // French system languages; the screen must rebuild its texts in French.
        changeSystemLanguages({QStringLiteral("fr-FR")});
        QTRY_VERIFY2(texts().contains(french), qPrintable(texts().join(QLatin1Char('|'))));
        QVERIFY(!texts().contains(english));
        // Only the student case typed anything.
        if (student) {
            // The typed id and what it shows stay as they were.
            QCOMPARE(student->searchField()->text(), QStringLiteral("99"));
            QCOMPARE(student->bodyState(), QStringLiteral("noData"));
        }

        // A different English variant still resolves to the English texts.
        changeSystemLanguages({QStringLiteral("en-GB")});
        QTRY_VERIFY(texts().contains(english));
        QVERIFY(!texts().contains(french));
    }

    // The student search on the desktop: the prompt's place, no request without an id or on Enter,
    // three reports per search, and the login-history pane for a known id.
    void studentSearch() {
        StatisticsFrame frame;
        QVERIFY(frame.start());
        auto* screen = frame.push<IndividualScreenDesktop>(QStringLiteral("IndividualScreenDesktop"));
        QCOMPARE(screen->bodyState(), QStringLiteral("prompt"));
        // The prompt sits in a box of 30 % of the window's height under the field, not in the
        // height that the tiles would take.
        QLabel* prompt = nullptr;
        // Keeps the last visible label starting with the prompt's text.
        for (QLabel* label : screen->findChildren<QLabel*>())
            if (label->isVisible() && label->text().startsWith(QLatin1String("Enter Student ID For")))
                prompt = label;
        QVERIFY(prompt);
        // The prompt's box is at most 30 % of the window's height.
        QTRY_VERIFY(prompt->height() <= SizedWidget::px(0.3 * frame.window.height()));
        // The gap between the field's bottom edge and the prompt's top, in screen coordinates.
        const int belowField = prompt->mapTo(screen, QPoint(0, 0)).y() -
                               screen->searchField()->mapTo(screen, QPoint(0, 0)).y() -
                               screen->searchField()->height();
        // The gap must stay under 5 % of the window's height, so the prompt sits right under the
        // field.
        QVERIFY2(belowField < SizedWidget::px(0.05 * frame.window.height()),
                 qPrintable(QString::number(belowField)));
        // Searching with an empty field only shows a message.
        screen->searchField()->tapSearch();
        QCOMPARE(screen->searchField()->messageLabel()->text(), QStringLiteral("Enter Student ID"));
        // Gives any wrongly sent request time to reach the double before counting.
        QTest::qWait(20);
        QCOMPARE(frame.doubles.reports.requests().size(), 0);

        // Typing without searching changes the empty text; Enter does not search.
        QTest::keyClicks(screen->searchField()->lineEdit(), QStringLiteral("99"));
        QCOMPARE(screen->bodyState(), QStringLiteral("noData"));
        QTest::keyClick(screen->searchField()->lineEdit(), Qt::Key_Return);
        QTest::qWait(20);
        QCOMPARE(frame.doubles.reports.requests().size(), 0);
        // A search by tap sends three reports; the wait also covers the loader clearing.
        screen->searchField()->tapSearch();
        QTRY_VERIFY(!frame.analytics()->individualFilterLoader &&
                    frame.doubles.reports.requests().size() == 3);
        // Id 99 is outside the group, so the search ends without data.
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("noData"));

        // Id 12 is a member with figures in the first range.
        screen->searchField()->lineEdit()->setText(QStringLiteral("12"));
        screen->searchField()->tapSearch();
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("tiles"));
        // The last login's value starts with a space.
        QVERIFY(screen->tile(StudentPane::LastLogin)->valueLabel()->text().startsWith(QLatin1Char(' ')));
        screen->tile(StudentPane::LoginHistory)->tapTitle();
        // The pane that the login-history tile shows on the right.
        LoginHistoryPane* history = screen->loginHistoryPane();
        QCOMPARE(screen->currentRightPane(), history);
        // The student's id stands under "Display Name".
        QCOMPARE(history->idLabel()->text(), QStringLiteral("Display Name"));
        // The id shown is the one typed.
        QCOMPARE(history->idValue()->text(), QStringLiteral("12"));
        // Shown whole once the pane is laid out.
        QTRY_COMPARE(history->emailValue()->text(),
                     frame.doubles.backend.analytics.member(QStringLiteral("12"))->email);
        QTRY_COMPARE(history->state(), QStringLiteral("empty")); // the first range is "Day"
        // The last-login tile selects itself but shows only the empty pane.
        screen->tile(StudentPane::LastLogin)->tapTitle();
        QVERIFY(qobject_cast<StatisticsEmptyPane*>(screen->currentRightPane()));
        QVERIFY(screen->tile(StudentPane::LastLogin)->options().selected);
    }

    // The student screen's sizes follow the window: the gap under its five tiles is 15 % of the
    // window's height, the login-history table at least half its width (scrolling sideways in a
    // narrower pane) and a tenth of its height.
    void studentScreenSizesFollowTheWindow() {
        // Grows and shrinks the window three times with the login-history table open. It checks
        // the gap, where it sits, and the table's size and sideways scroll each time.
        StatisticsFrame frame;
        QVERIFY(frame.start());
        auto* screen = frame.push<IndividualScreenDesktop>(QStringLiteral("IndividualScreenDesktop"));
        screen->searchField()->lineEdit()->setText(QStringLiteral("12"));
        // A year, so the student has sessions for the table.
        QTest::mouseClick(screen->rangeButtons()->button(4), Qt::LeftButton); // a year of sessions
        auto* sessions = frame.providers.get<SessionDurationProvider>();
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("tiles"));
        // Waits for the sessions to load and be non-empty, so the pane can show its table.
        QTRY_VERIFY(!sessions->isLoadingInsights && !sessions->insights.empty());
        screen->tile(StudentPane::LoginHistory)->tapTitle();
        LoginHistoryPane* history = screen->loginHistoryPane();
        QTRY_COMPARE(history->state(), QStringLiteral("table"));
        // The last size is smaller than the first two, to cover the narrow case.
        for (const QSize size : {QSize(1400, 900), QSize(1800, 1100), QSize(1058, 668)}) {
            // The window and the navigator are both resized, as the frame keeps them apart.
            frame.window.resize(size);
            frame.navigator->resize(size);
            // Found by its object name.
            const QWidget* gap = screen->findChild<QWidget*>(QStringLiteral("tilesGap"));
            QVERIFY(gap);
            // 15 % of the height: 135 for 900, before SizedWidget::px.
            QTRY_COMPARE(gap->height(), SizedWidget::px(0.15 * size.height()));
            const CustomFilterIconTextRow* last = screen->tile(StudentPane::LoginHistory);
            // The gap starts exactly where the last tile ends.
            QCOMPARE(gap->mapTo(screen, QPoint(0, 0)).y(),
                     last->mapTo(screen, QPoint(0, last->height())).y());
            const QTableWidget* table = history->table();
            // On failure, prints the header's length.
            QTRY_VERIFY2(table->horizontalHeader()->length() >= SizedWidget::px(0.5 * size.width()),
                         qPrintable(QString::number(table->horizontalHeader()->length())));
            QVERIFY(table->height() >= SizedWidget::px(0.1 * size.height()));
            // Only when the columns are wider than the viewport must the table scroll sideways.
            if (table->viewport()->width() < table->horizontalHeader()->length())
                QTRY_VERIFY(table->horizontalScrollBar()->maximum() > 0);
        }
    }

    // The compact student page turns its spinner in a box of 30 % of the window's height.
    void compactStudentSpinnerBox_data() {
        // The window size, set before start.
        QTest::addColumn<QSize>("window");
        QTest::newRow("phone") << QSize(430, 900);
        QTest::newRow("wide") << QSize(1280, 720);
    }
    // Delays the student's three reports so the page stays loading, then measures the spinner's
    // box.
    void compactStudentSpinnerBox() {
        QFETCH(QSize, window);
        StatisticsFrame frame;
        frame.window.resize(window);
        frame.navigator->resize(window);
        QVERIFY(frame.start());
        // Each student report answers after 3000 ms, keeping the loading state long enough to
        // measure.
        for (const char* report : {"studentKeywords", "studentSessions", "studentBooks"})
            frame.doubles.reports.setAnswer(QString::fromLatin1(report),
                                            DoubleAnswer::json(200, "{}").after(3000), 1);
        auto* screen = frame.push<IndividualStatisticComponent>(QStringLiteral("IndividualStatisticScreen"));
        screen->searchField()->lineEdit()->setText(QStringLiteral("12"));
        screen->search();
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("loading"));
        // The box measured is the spinner's parent, not the spinner itself.
        const QWidget* spinner = screen->findChild<CustomProgressIndicator*>()->parentWidget();
        QTRY_VERIFY(spinner->isVisible());
        // 30 % of the window's height, whatever its width.
        QTRY_COMPARE(spinner->height(), SizedWidget::px(0.3 * window.height()));
        // Waits up to 10 s for the 3 s answers, so the loader is clear before the frame goes.
        QTRY_VERIFY_WITH_TIMEOUT(!frame.analytics()->individualFilterLoader, 10000);
    }

    // An e-mail address longer than the login-history box is cut with an ellipsis inside it.
    void longAddressStaysInTheStudentBox() {
        // A pane built straight into the frame's window, with no start and no doubles.
        StatisticsFrame frame;
        auto* pane = new LoginHistoryPane(&frame.window);
        pane->setGeometry(0, 0, 700, 800);
        pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        // Set directly on the holder; the refresh below reads them.
        frame.analytics()->selectedUserId = QStringLiteral("12");
        // Ten repeats of a 22-character name make an address far wider than a 700-pixel pane.
        frame.analytics()->selectedEmailId =
            QStringLiteral("averyveryverylongname.").repeated(10) + QStringLiteral("@university.example");
        pane->refresh(*frame.analytics(), *frame.providers.get<SessionDurationProvider>(), false);
        QLabel* email = pane->emailValue();
        const QWidget* box = pane->findChild<QWidget*>(QStringLiteral("studentBox"));
        // The label ends inside the box's contents.
        QTRY_VERIFY(email->geometry().right() <= box->contentsRect().right());
        // The shown text fits the label's width.
        QVERIFY(email->fontMetrics().horizontalAdvance(email->text()) <= email->width());
        // U+2026 is the ellipsis character the cut text ends with.
        QVERIFY(email->text().endsWith(QChar(0x2026)));
    }

    // The compact overview: first-load counts, the user pages with and without a download button,
    // folding, and a reload for the year.
    void compactOverviewAndPages() {
        StatisticsFrame frame;
        QVERIFY(frame.start());
        const AnalyticsSample& sample = frame.doubles.backend.analytics;
        const int members = int(sample.group.size());
        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
        // The first load asks for the week's users twice.
        QCOMPARE(frame.doubles.reports.requestsOf(QStringLiteral("weekUsers")).size(), 2);
        QTRY_COMPARE(screen->tile(Tile::TotalUsers)->trailingText(), QString::number(members));
        // The first load counts who signed in during the first range (today) and who did not.
        const int absentToday = groupWithoutSession(sample, sample.today);
        // Someone signed in today, so the count differs from the group size.
        QVERIFY(absentToday < members);
        QTRY_COMPARE(screen->tile(Tile::NonLoggedInUsers)->trailingText(), QString::number(absentToday));
        // Logged in is the group size minus those absent today.
        QCOMPARE(screen->tile(Tile::LoggedInUsers)->trailingText(), QString::number(members - absentToday));

        // Unfolds the most-active-days band through the home flag.
        screen->tile(Tile::MostActiveDays)->tapTrailing();
        QVERIFY(!frame.providers.get<HomeProvider>()->activeDays);
        QVERIFY(screen->tile(Tile::MostActiveDays)->band()->isVisibleTo(screen));

        screen->tile(Tile::TotalUsers)->tapTitle();
        auto* total = qobject_cast<TotalUsersComponent*>(frame.navigator->currentPage());
        QVERIFY(total);
        // The total users page has no download button.
        QVERIFY(!total->downloadButton());
        QCOMPARE(total->list()->rowCount(), members);
        // Back to the compact overview before the next tile.
        frame.navigator->pop();

        screen->tile(Tile::LoggedInUsers)->tapTitle();
        auto* logged = qobject_cast<LoggedInUsersComponent*>(frame.navigator->currentPage());
        QVERIFY(logged && logged->downloadButton()->isVisibleTo(logged));
        QCOMPARE(logged->list()->rowCount(), members - absentToday);
        frame.navigator->pop();

        // A tap on the range button "Year" reloads for that period, the logged-in users included.
        QTest::mouseClick(screen->rangeButtons()->button(4), Qt::LeftButton);
        QCOMPARE(frame.analytics()->selectDateRangeValue, QStringLiteral("Year"));
        for (const QString& report : {QStringLiteral("topKeywords"), QStringLiteral("popularBooks"),
                                      QStringLiteral("sessionsByWeekday")}) {
            // The year's sessions by weekday run to a second page, which a loaded machine may ask
            // for before this looks: the readings are counted.
            QTRY_COMPARE(readingsOf(frame.doubles.reports, report).size(), 2);
            // The year's reading starts 360 days back.
            QCOMPARE(startDateOf(readingsOf(frame.doubles.reports, report).last()),
                     QStringLiteral("360daysAgo"));
        }
        // periodStart gives an optional; the dereference assumes the sample knows "year".
        const int absentThisYear = groupWithoutSession(sample, *sample.periodStart(QStringLiteral("year")));
        // Fewer are absent over a year than today, yet some still are.
        QVERIFY(absentThisYear > 0 && absentThisYear < absentToday);
        QTRY_COMPARE(screen->tile(Tile::NonLoggedInUsers)->trailingText(), QString::number(absentThisYear));
        // The last sessions request asked for the year.
        QCOMPARE(lastSessionsFilter(frame.doubles.backend), QStringLiteral("year"));

        // The page of those who did not sign in names them, counts them and exports them.
        screen->tile(Tile::NonLoggedInUsers)->tapTitle();
        auto* nonLogged = qobject_cast<NonLoggedInUsersComponent*>(frame.navigator->currentPage());
        QVERIFY(nonLogged);
        // The page's count matches the year's absence.
        QCOMPARE(nonLogged->countTile()->trailingText(), QString::number(absentThisYear));
        QCOMPARE(nonLogged->list()->rowCount(), absentThisYear);
        QVERIFY(nonLogged->downloadButton()->isVisibleTo(nonLogged));
    }

    // The count of users who did not sign in is the backend's count minus those who did, 0 when
    // more signed in than it counts; the desktop tile, the compact tile and the compact page alike.
    void nonLoggedInCount_data() {
        // The count the group request's total-results header reports.
        QTest::addColumn<int>("count");
        // The body of the sessions answer, one key per signed-in user.
        QTest::addColumn<QByteArray>("signedIn");
        // The count expected on every tile and page.
        QTest::addColumn<QString>("shown");
        // 20 counted, 1 signed in: 19.
        QTest::newRow("the count minus the signed-in users") << 20 << QByteArray(R"({"1":"a@x"})") << "19";
        // 1 counted, 2 signed in: it would be -1, so 0 is shown.
        QTest::newRow("more signed in than counted") << 1 << QByteArray(R"({"1":"a@x","2":"b@x"})") << "0";
        // No one signed in: the whole count.
        QTest::newRow("nobody signed in") << 3 << QByteArray("{}") << "3";
    }
    // Overrides both backend answers, then reads the count on the desktop tile, the compact tile
    // and the compact page.
    void nonLoggedInCount() {
        QFETCH(int, count);
        QFETCH(QByteArray, signedIn);
        QFETCH(QString, shown);
        StatisticsFrame frame;
        QVERIFY(frame.start());
        // Names three members but reports the parametrised total in the header.
        frame.doubles.backend.setOverride(
            QStringLiteral("groups-user-count/"),
            DoubleAnswer::json(200, R"({"1":"a@x","2":"b@x","3":"c@x"})")
                .withHeader("Omeka-S-Total-Results", QByteArray::number(count)));
        frame.doubles.backend.setOverride(QStringLiteral("filter-student-login-sessions"),
                                          DoubleAnswer::json(200, signedIn));
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        // The total tile takes the header's count, not the three names.
        QTRY_COMPARE(overview->tile(Pane::TotalUsers)->valueLabel()->text(), QString::number(count));
        QTRY_COMPARE(overview->tile(Pane::NonLoggedInUsers)->valueLabel()->text(), shown);
        // Leaves the desktop overview before the compact one is pushed.
        frame.navigator->pop();
        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
        QTRY_COMPARE(screen->tile(Tile::NonLoggedInUsers)->trailingText(), shown);
        screen->tile(Tile::NonLoggedInUsers)->tapTitle();
        auto* page = qobject_cast<NonLoggedInUsersComponent*>(frame.navigator->currentPage());
        QVERIFY(page);
        QCOMPARE(page->countTile()->trailingText(), shown);
    }

    // The Non-Logged-in list, its export and the export's condition follow the count of users
    // minus logged-in users that the tile shows: the comparison's users first, then "N/A" for the
    // rest; never more rows than counted; none, and no export, when the count is 0; a count far
    // past any group is bounded. Group: ids "1" to "3" (e-mails "<id>@x").
    void nonLoggedInListFollowsTheCount_data() {
        // The header count as bytes, so a value past int range can be given.
        QTest::addColumn<QByteArray>("count");
        QTest::addColumn<QByteArray>("signedIn");
        // The existing comment gives the encoding of each row.
        QTest::addColumn<QStringList>("rows"); // "<e-mail>|<id>"; "…" repeats the row before
        // Count 5 with 2 signed in gives 3 rows: members 1 and 3, who did not sign in, then one
        // "N/A".
        QTest::newRow("more counted than named") << QByteArray("5") << QByteArray(R"({"2":"2@x","9":"9@x"})")
                                                 << QStringList{"1@x|1", "3@x|3", "N/A|N/A"};
        // Count 2 with 1 signed in gives 1 row: only member 1, though 2 and 3 did not sign in
        // either.
        QTest::newRow("fewer counted than named")
            << QByteArray("2") << QByteArray(R"({"9":"9@x"})") << QStringList{"1@x|1"};
        // Count 2 with 2 signed in gives 0 rows, though the whole group is absent.
        QTest::newRow("none counted though some are named")
            << QByteArray("2") << QByteArray(R"({"8":"8@x","9":"9@x"})") << QStringList{};
        // 5000000000 is past int range. The list is cut at maxListRows: the three members, then
        // "N/A" repeated.
        QTest::newRow("a count past any group") << QByteArray("5000000000") << QByteArray("{}")
                                                << QStringList{"1@x|1", "2@x|2", "3@x|3", "N/A|N/A", "…"};
    }
    // Checks the desktop list, the export table and the compact page against the same expected
    // rows.
    void nonLoggedInListFollowsTheCount() {
        QFETCH(QByteArray, count);
        QFETCH(QByteArray, signedIn);
        QFETCH(QStringList, rows);
        StatisticsFrame frame;
        QVERIFY(frame.start());
        frame.doubles.backend.setOverride(QStringLiteral("groups-user-count/"),
                                          DoubleAnswer::json(200, R"({"1":"1@x","2":"2@x","3":"3@x"})")
                                              .withHeader("Omeka-S-Total-Results", count));
        frame.doubles.backend.setOverride(QStringLiteral("filter-student-login-sessions"),
                                          DoubleAnswer::json(200, signedIn));
        // A trailing "…" marks the bounded case.
        const bool bounded = rows.endsWith(QStringLiteral("…"));
        // The bounded case expects maxListRows rows, the others one per written row.
        const int expected = bounded ? AnalyticsProvider::maxListRows : int(rows.size());
        // Row i as expected: past the rows written out, the last one ("N/A") again.
        const auto expectedRow = [&](int i) {
            // For bounded rows, index 4 and above (size 5 minus 1) gives rows[3], "N/A|N/A".
            return bounded && i >= rows.size() - 1 ? rows[rows.size() - 2] : rows[i];
        };
        // An entry as e-mail, bar, id, matching the data's encoding.
        const auto entryText = [](const QPair<QString, QString>& entry) {
            return entry.first + QLatin1Char('|') + entry.second;
        };
        // First the length, then every row in order.
        const auto check = [&](const QList<QPair<QString, QString>>& entries) {
            QCOMPARE(int(entries.size()), expected);
            for (int i = 0; i < entries.size(); ++i)
                QCOMPARE(entryText(entries[i]), expectedRow(i));
        };
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        QTRY_VERIFY(frame.analytics()->userComparisonResult.has_value());
        // Worked out in qint64, so 5000000000 minus 0 does not overflow, and clamped at 0 as in
        // the "none counted" row.
        QCOMPARE(overview->tile(Pane::NonLoggedInUsers)->valueLabel()->text(),
                 QString::number(qMax<qint64>(0, count.toLongLong() -
                                                     QJsonDocument::fromJson(signedIn).object().size())));
        overview->selectPane(Pane::NonLoggedInUsers);
        auto* pane = qobject_cast<UserListPane*>(overview->currentRightPane());
        QVERIFY(pane);
        check(pane->body()->entries());
        QCOMPARE(pane->body()->rowCount(), expected);
        // No rows means the empty state with its message.
        QCOMPARE(pane->body()->state(), expected ? QStringLiteral("list") : QStringLiteral("empty"));
        if (!expected)
            QCOMPARE(pane->body()->messageLabel()->text(), QStringLiteral("No Non-Logged-in User Found"));

        // The export numbers every counted row; without rows there is none.
        QCOMPARE(StatisticsExport::canExport(StatisticsExport::List::NonLoggedInUsers, *frame.analytics()),
                 expected > 0);
        const StatisticsExport::Table table = StatisticsExport::nonLoggedInUsers(*frame.analytics());
        QCOMPARE(int(table.rows.size()), expected);
        // Compares at most six rows. That covers the members, the first "N/A" and its repeats,
        // without walking maxListRows rows.
        for (int i = 0; i < qMin(int(table.rows.size()), 6); ++i) {
            const QStringList& cells = table.rows[i];
            // Rows are numbered from 1, the "N/A" rows included.
            QCOMPARE(cells.value(0), QString::number(i + 1));
            QCOMPARE(cells.value(1) + QLatin1Char('|') + cells.value(2), expectedRow(i));
        }
        frame.navigator->pop();

        // The compact page alike, with its download button.
        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
        screen->tile(Tile::NonLoggedInUsers)->tapTitle();
        auto* page = qobject_cast<NonLoggedInUsersComponent*>(frame.navigator->currentPage());
        QVERIFY(page);
        check(page->list()->entries());
        // The download button shows only with rows to export.
        QCOMPARE(page->downloadButton()->isVisibleTo(page), expected > 0);
    }

    // The books most read first, on the desktop pane and on the compact page: a row is one reader
    // on one date, so a book stands by its distinct readers (a row without a user id adds its
    // users), then by its downloads, then in the answer's order, which is newest first.
    void popularBooksMostReadFirst() {
        // Builds a popular-books answer whose ranking is only decided by distinct readers, then
        // downloads, then answer order. It checks both screens.
        StatisticsFrame frame;
        QVERIFY(frame.start());
        Json rows = Json::array();
        // Counts down, so each row added is a day older than the one before and the answer runs
        // newest first.
        int day = 30;
        // One answer row: date, event, author, title and user id as dimensions, and a user count
        // as the metric.
        const auto add = [&rows, &day](const char* title, const char* userId, const char* users) {
            // Days 30 down to 16 give dates "20261130" to "20261116".
            const std::string date = "202611" + std::to_string(day--);
            rows.push_back(
                Json{{"dimensionValues", Json::array({Json{{"value", date}}, Json{{"value", "tdl_download"}},
                                                      Json{{"value", "An Author"}}, Json{{"value", title}},
                                                      Json{{"value", userId}}})},
                     {"metricValues", Json::array({Json{{"value", users}}})}});
        };
        // User 7 reads one book on five days: one reader, five rows. Users 8 and 12 each give a
        // row to "Two readers twice".
        for (const char* userId : {"7", "8", "7", "12", "7", "7", "7"})
            add(userId == std::string("7") ? "One reader on five days" : "Two readers twice", userId, "1");
        // Three distinct readers, the most of all books, so it ranks first.
        for (const char* userId : {"8", "12", "13"})
            add("Three readers", userId, "1");
        // With 1137, "Two readers twice" reaches two readers in four rows, ahead of the other
        // books with two readers.
        add("Two readers twice", "8", "1");
        // With 1138, two readers in two rows.
        add("Two readers", "14", "1");
        // A row without a user id adds its 2 users. "Two readers" still ranks above it, ahead on
        // downloads (2 rows against 1) or on answer order (day 19 against 18).
        add("Guests", "(not set)", "2");
        add("Two readers twice", "12", "1");
        add("Two readers", "15", "1");
        // The answer takes the rows as built, in their order.
        frame.doubles.reports.setAnswer(
            QStringLiteral("popularBooks"),
            DoubleAnswer::json(200, QByteArray::fromStdString(Json{{"rows", rows}}.dump())));
        // 3 readers, then 2 readers in 4 rows, then the two books with 2 readers, then 1 reader.
        const QList<QPair<QString, QString>> ranked{{"Three readers", "An Author"},
                                                    {"Two readers twice", "An Author"},
                                                    {"Two readers", "An Author"},
                                                    {"Guests", "An Author"},
                                                    {"One reader on five days", "An Author"}};
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        overview->selectPane(Pane::PopularBooks);
        auto* pane = qobject_cast<PopularBooksPane*>(overview->currentRightPane());
        QVERIFY(pane);
        // The desktop pane ranks the books this way.
        QCOMPARE(pane->books(), ranked);
        frame.navigator->pop();
        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
        screen->tile(Tile::PopularBooks)->tapTrailing();
        auto* popular = qobject_cast<PopularBooksScreen*>(frame.navigator->currentPage());
        QVERIFY(popular);
        // The compact page ranks them the same way.
        QCOMPARE(popular->books(), ranked);
    }

    // A second tap on the Analytics row while the first sign-in's browser page is still open: each
    // sign-in runs to its own end, and the first one's approval still opens the statistics.
    void secondTapLeavesTheFirstSignInOpen() {
        // Two sign-ins started before either page is answered. Approving each page in turn
        // finishes each one, with its own token.
        StatisticsFrame frame;
        QVERIFY(frame.doubles.start());
        // Shared so the opener's copy and the test read the same list.
        auto pages = std::make_shared<QList<QUrl>>();
        // Only records each page's URL, so neither sign-in goes on until a page is fetched below.
        AnalyticsSignInEntry::setBrowserOpenerForTesting([pages](const QUrl& url) {
            pages->append(url);
            return true;
        });
        // Puts the fetching opener back on every way out, for the tests after this one.
        const auto restore =
            qScopeGuard([] { AnalyticsSignInEntry::setBrowserOpenerForTesting(fetchingBrowser()); });
        QWidget* profile = frame.navigator->currentPage();
        // Not awaited, so both sign-ins are in flight at once.
        AnalyticsSignInEntry::authenticateWithGoogleUsingDesktop(profile);
        AnalyticsSignInEntry::authenticateWithGoogleUsingDesktop(profile);
        // Each sign-in opened its own page.
        QCOMPARE(pages->size(), 2);
        // Approving the first page opens the overview with the first issued token.
        fetchingBrowser()(pages->at(0));
        QTRY_COMPARE(frame.topName(), QStringLiteral("AnalyticScreensDesktop"));
        QCOMPARE(frame.analytics()->accessToken, frame.doubles.oauth.issuedTokens.value(0));
        // The second one ends too, with its own token, on a fresh overview.
        fetchingBrowser()(pages->at(1));
        // Profile, the first overview, then a fresh one on top.
        QTRY_COMPARE(frame.navigator->depth(), 3);
        QCOMPARE(frame.analytics()->accessToken, frame.doubles.oauth.issuedTokens.value(1));
    }

    // The weekday chart has a bar for each day, Monday to Sunday, each the average session of its
    // day (as the headline is the average of the range), on the desktop pane and in the compact
    // band, whose tile names the busiest day.
    void weekdayChartShowsEachDaysAverage() {
        // Checks the week's bars against weekdayAverages from the sample, and the busiest day on
        // both screens.
        StatisticsFrame frame;
        QVERIFY(frame.start());
        const AnalyticsSample& sample = frame.doubles.backend.analytics;
        // The week is the seven days before today, today excluded.
        const auto [week, busiest] =
            weekdayAverages(sample, sample.today.addDays(-7), sample.today.addDays(-1));
        QCOMPARE(week.size(), 7);
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        QTest::mouseClick(overview->rangeButtons()->button(1), Qt::LeftButton); // "Week"
        overview->tile(Pane::AverageSession)->tapTitle();
        auto* pane = qobject_cast<AverageSessionPane*>(overview->currentRightPane());
        QVERIFY(pane);
        // Bars compared as texts, in Monday-to-Sunday order.
        QTRY_COMPARE(pane->chart()->texts(), week);
        QCOMPARE(pane->chart()->barGroups().size(), 7);
        // The holder names the busiest day as the sample gives it.
        QCOMPARE(frame.analytics()->mostActiveDay, busiest);
        frame.navigator->pop();

        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
        // The compact overview's week button does the same.
        QTest::mouseClick(screen->rangeButtons()->button(1), Qt::LeftButton);
        QTRY_COMPARE(screen->chart()->texts(), week);
        // The tile's second text is the busiest day.
        QCOMPARE(screen->tile(Tile::MostActiveDays)->options().secondText, busiest);
    }

    // The keyword chips: one per term, the most searched first.
    void keywordChipsRankTheTerms() {
        // Checks that the week's chips are exactly the searched terms, each once, in order of how
        // often they were searched.
        StatisticsFrame frame;
        QVERIFY(frame.start());
        const AnalyticsSample& sample = frame.doubles.backend.analytics;
        const QMap<QString, int> totals =
            searchTotals(sample, sample.today.addDays(-7), sample.today.addDays(-1));
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        QTest::mouseClick(overview->rangeButtons()->button(1), Qt::LeftButton); // "Week"
        // A set, so this part ignores order and would hide a duplicate chip.
        const auto chips = [overview] {
            QSet<QString> texts;
            for (const CustomKeywordButtonText* chip :
                 overview->keywordBand()->findChildren<CustomKeywordButtonText*>())
                texts << chip->text();
            return texts;
        };
        // The chips match the terms exactly.
        QTRY_COMPARE(chips(), QSet<QString>(totals.keyBegin(), totals.keyEnd()));
        // Read again in findChildren order, taken as the order shown, for the ranking below.
        QStringList shown;
        for (const CustomKeywordButtonText* chip :
             overview->keywordBand()->findChildren<CustomKeywordButtonText*>())
            shown << chip->text();
        // The same count, so no term appears twice.
        QCOMPARE(shown.size(), totals.size());
        // Ties may stand in either order; each count is compared with the one before.
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY2(totals[shown[i - 1]] >= totals[shown[i]], qPrintable(shown.join(QLatin1Char(','))));
    }

    // The compact average and popular books pages, in either language, and their back arrows; on
    // a sample whose day before holds no session ("0 h : 0 min", empty bars, no book) as well.
    void compactAverageAndPopularPages_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("barTitle");
        QTest::addColumn<QString>("averageTitle");
        QTest::addColumn<QString>("averageLine");
        QTest::addColumn<QString>("popularTitle");
        // The sample's usual day; the third row uses its own date.
        const QDate day = AnalyticsSample::testDay();
        const QString englishLine = QStringLiteral("Average time you spent daily on this device in the app");
        QTest::newRow("en") << day << "en"
                            << "Analytics"
                            << "Average Session Duration" << englishLine << "Popular Books by Institution";
        QTest::newRow("fr") << day << "fr"
                            << "analytique" << QStringLiteral("Durée moyenne des sessions")
                            << QStringLiteral("Temps moyen que vous avez passé quotidiennement sur cet "
                                              "appareil dans l'application")
                            << "Livres populaires par institution";
        // A Monday of the sample whose Sunday before has no session.
        QTest::newRow("en, nothing the day before")
            << QDate(2026, 12, 21) << "en"
            << "Analytics"
            << "Average Session Duration" << englishLine << "Popular Books by Institution";
    }
    // Checks the compact average and popular books pages for the day before, the sample's first
    // compact range. It also checks their titles and that their back arrows return to the
    // overview.
    void compactAverageAndPopularPages() {
        QFETCH(QDate, today);
        QFETCH(QString, language);
        QFETCH(QString, barTitle);
        QFETCH(QString, averageTitle);
        QFETCH(QString, averageLine);
        QFETCH(QString, popularTitle);
        // Before the frame, so the pages are built in the row's language.
        AppLocalizations::setCurrent(lookupAppLocalizations(language));
        StatisticsFrame frame;
        // A sample generated around the row's day, set before start so the doubles serve it.
        frame.doubles.backend.analytics = AnalyticsSample::generate(today);
        QVERIFY(frame.start());
        const AnalyticsSample& sample = frame.doubles.backend.analytics;
        const QDate yesterday = sample.today.addDays(-1);
        // The sample's day before is empty in that row only.
        QCOMPARE(averageOf(sample, yesterday, yesterday) == QLatin1String("0 h : 0 min"),
                 QByteArray(QTest::currentDataTag()).contains("nothing"));
        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));

        screen->tile(Tile::AverageSession)->tapTitle();
        auto* average = qobject_cast<AverageSessionComponent*>(frame.navigator->currentPage());
        QVERIFY(average);
        // The headline is the mean of the day before, in "<h> h : <m> min".
        QCOMPARE(average->largeLabel()->text(), averageOf(sample, yesterday, yesterday));
        // Over one day, six bars read "0.0" and the day's own weekday holds the mean.
        QCOMPARE(average->chart()->texts(), weekdayAverages(sample, yesterday, yesterday).first);
        QVERIFY(textsOf(average).contains(barTitle));
        QVERIFY(textsOf(average).contains(averageLine));
        // The back row's label is the page's title.
        auto* back = average->findChild<CustomAnalyticBackButton*>();
        QCOMPARE(back->label()->text(), averageTitle);
        back->tapBack();
        QCOMPARE(frame.navigator->currentPage(), screen);

        screen->tile(Tile::PopularBooks)->tapTrailing();
        auto* popular = qobject_cast<PopularBooksScreen*>(frame.navigator->currentPage());
        QVERIFY(popular);
        QSet<QString> shown;
        // Compares as a set, ignoring order and duplicates.
        for (const auto& [title, author] : popular->books())
            shown.insert(title + QLatin1Char('|') + author);
        QCOMPARE(shown, downloadedOn(sample, yesterday));
        // One card per distinct book, so there is no duplicate card.
        QCOMPARE(popular->cards().size(), shown.size());
        QVERIFY(textsOf(popular).contains(barTitle));
        back = popular->findChild<CustomAnalyticBackButton*>();
        QCOMPARE(back->label()->text(), popularTitle);
        back->tapBack();
        QCOMPARE(frame.navigator->currentPage(), screen);
    }

    // The compact popular books: a box of 80 % of the window's height holds the cards, each 0.4 as
    // wide as high, scrolling inside it, or "No Book Found"; the group's page and the student's.
    void compactPopularBooksBox_data() {
        // Whether the student's page is checked instead of the group's.
        QTest::addColumn<bool>("individual");
        QTest::addColumn<QSize>("window");
        // The number of books in the model; 0 checks the message.
        QTest::addColumn<int>("books");
        QTest::newRow("group, phone") << false << QSize(430, 900) << 14;
        QTest::newRow("group, wide") << false << QSize(1280, 720) << 4;
        QTest::newRow("group, none") << false << QSize(430, 900) << 0;
        QTest::newRow("student, phone") << true << QSize(430, 900) << 7;
        QTest::newRow("student, none") << true << QSize(430, 900) << 0;
    }
    // Sets a popular-books model on the holder directly, with no start, and measures the box, the
    // cards' shape and how the card's height is split.
    void compactPopularBooksBox() {
        QFETCH(bool, individual);
        QFETCH(QSize, window);
        QFETCH(int, books);
        StatisticsFrame frame;
        frame.window.resize(window);
        frame.navigator->resize(window);
        // Student rows hold only title and author. Group rows hold date, event, author, title and
        // user id, with no metric.
        Json rows = Json::array();
        for (int i = 0; i < books; ++i) {
            const std::string title = "A long title of a much downloaded book, volume " + std::to_string(i),
                              author = "Author " + std::to_string(i);
            rows.push_back(individual
                               ? Json{{"dimensionValues",
                                       Json::array({Json{{"value", title}}, Json{{"value", author}}})}}
                               : Json{{"dimensionValues",
                                       Json::array({Json{{"value", "20250101"}},
                                                    Json{{"value", "tdl_download"}}, Json{{"value", author}},
                                                    Json{{"value", title}}, Json{{"value", "7"}}})}});
        }
        // Set on the holder before the page is pushed, so it reads them at build time.
        if (individual)
            frame.analytics()->setIndividualPopularBookModel(
                Model::IndividualPopularBookModel::fromJson(Json{{"rows", rows}}));
        else
            frame.analytics()->setPopularBookServices(
                Model::PopularBookModel::fromJson(Json{{"rows", rows}}));
        CompactPopularPage* page =
            individual ? static_cast<CompactPopularPage*>(frame.push<IndividualPopularBooksComponent>(
                             QStringLiteral("IndividualPopularBooks")))
                       : frame.push<PopularBooksScreen>(QStringLiteral("PopularBooksScreen"));
        QVERIFY(QTest::qWaitForWindowExposed(&frame.window));
        // 80 % of the window's height: 720 for 900 and 576 for 720, before SizedWidget::px.
        const int box = SizedWidget::px(0.8 * window.height());
        // Without books, the message takes the whole box and the test ends here.
        if (books == 0) {
            QLabel* message = page->messageLabel();
            QTRY_VERIFY(message->isVisible());
            QCOMPARE(message->text(), QStringLiteral("No Book Found"));
            QCOMPARE(message->height(), box);
            return;
        }
        const QList<ShowBooksWidget*> cards = page->findChildren<ShowBooksWidget*>();
        QCOMPARE(cards.size(), books);
        // Waits for a real layout before measuring.
        QTRY_VERIFY(cards[0]->isVisible() && cards[0]->width() > 20);
        for (const ShowBooksWidget* card : cards) {
            // A card 300 high must be about 120 wide, within one pixel.
            QVERIFY2(qAbs(card->width() - 0.4 * card->height()) <= 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(card->width()).arg(card->height())));
            // The cover, the title and the author share the card's height 5 : 2 : 1; a text takes
            // no more than its lines and leaves the rest to the cover.
            const QWidget* column = card->coverWidget()->parentWidget();
            // The column's height less two spacings, in 8 shares of 5 + 2 + 1. A 410-pixel column
            // with 5-pixel spacing gives 50 per share: 100 for the title and 50 for the author.
            const qreal share = (column->height() - 2 * column->layout()->spacing()) / 8.0;
            // Each text part gets its shares, unless its maximum height is smaller.
            for (const auto& [part, shares] : {std::pair<const QWidget*, int>{card->titleLabel(), 2},
                                               std::pair<const QWidget*, int>{card->authorLabel(), 1}})
                QVERIFY2(qAbs(part->height() - qMin(qRound(shares * share), part->maximumHeight())) <= 1,
                         qPrintable(QStringLiteral("%1 of %2 for %3 shares of %4")
                                        .arg(part->height())
                                        .arg(column->height())
                                        .arg(shares)
                                        .arg(share)));
        }
        // The cards scroll in their box, below the back row.
        auto* area = qobject_cast<QScrollArea*>(cards[0]->parentWidget()->parentWidget()->parentWidget());
        QVERIFY(area);
        QCOMPARE(area->height(), box);
        // With more than three books, card 3 starts lower than card 0, so they do not all fit in
        // one row. The 3 % books keeps the index in range for fewer books.
        QCOMPARE(cards[3 % books]->geometry().top() > cards[0]->geometry().top(), books > 3);
    }

    // The chip opens the compact student page; the back arrows go back, the overview's to the page
    // below the statistics.
    void compactChipAndBackArrows() {
        // The compact chip opens the student page; the back arrows return one step, and from the
        // overview to the profile.
        StatisticsFrame frame;
        QVERIFY(frame.start());
        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
        QTest::mouseClick(screen->backRow()->chip(), Qt::LeftButton);
        QCOMPARE(frame.topName(), QStringLiteral("IndividualStatisticScreen"));
        // The student page's back arrow returns to the compact overview.
        frame.navigator->currentPage()->findChild<CustomAnalyticBackButton*>()->tapBack();
        QCOMPARE(frame.navigator->currentPage(), screen);
        screen->backRow()->tapBack();
        // The overview's back arrow leaves the statistics for the profile.
        QCOMPARE(frame.navigator->depth(), 1);
        QCOMPARE(frame.topName(), QStringLiteral("ProfileScreenDesktop"));
    }

    // A compact first load that fails shows the error instead of the tiles; a report that fails
    // shows it on its page.
    void compactFailures_data() {
        // Whether every first-load request fails or only popular books.
        QTest::addColumn<bool>("everything");
        QTest::newRow("every request fails") << true;
        QTest::newRow("the popular books fail") << false;
    }
    // A full failure replaces the tiles with the error. A single failed report shows its error
    // only on its own page.
    void compactFailures() {
        QFETCH(bool, everything);
        StatisticsFrame frame;
        QVERIFY(frame.start());
        // Answers that cannot be read fail their reports (an error status only empties them).
        frame.doubles.reports.setAnswer(QStringLiteral("popularBooks"), DoubleAnswer::json(200, "[]"));
        if (everything) {
            // The keywords fail the same way, the weekday sessions by a reset connection, and the
            // logged-in users by a 500.
            frame.doubles.reports.setAnswer(QStringLiteral("topKeywords"), DoubleAnswer::json(200, "[]"));
            frame.doubles.reports.setAnswer(QStringLiteral("sessionsByWeekday"),
                                            DoubleAnswer::of(DoubleAnswer::Mode::Reset));
            frame.doubles.backend.setOverride(QStringLiteral("filter-student-login-sessions"),
                                              DoubleAnswer::json(500, "{}"));
        }
        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        // Waits for the first load to settle either way.
        QTRY_VERIFY(screen->tileListState() != QStringLiteral("loading"));
        // One failed report still leaves the tiles.
        QCOMPARE(screen->tileListState(), everything ? QStringLiteral("error") : QStringLiteral("tiles"));
        if (everything) {
            QVERIFY(textsOf(screen).contains(QStringLiteral("Something went wrong")));
            return;
        }
        screen->tile(Tile::PopularBooks)->tapTitle();
        auto* popular = qobject_cast<PopularBooksScreen*>(frame.navigator->currentPage());
        QVERIFY(popular && popular->messageLabel()->isVisibleTo(popular));
        // The failure text shows on the popular books page.
        QCOMPARE(popular->messageLabel()->text(), QStringLiteral("Something went wrong"));
    }

    // An expired token closes the compact statistics with "Session Time Out!", whatever page of
    // them is shown.
    void compactSessionExpiry_data() {
        // Whether the token expires during the first load or under an open page.
        QTest::addColumn<bool>("fromAPage");
        QTest::newRow("during the first load") << false;
        QTest::newRow("under one of its pages") << true;
    }
    // In both cases the statistics close back to the profile with "Session Time Out!".
    void compactSessionExpiry() {
        QFETCH(bool, fromAPage);
        StatisticsFrame frame;
        QVERIFY(frame.start());
        LogCapture log;
        // Cleared before the push, so the first load meets the refusal.
        if (!fromAPage)
            frame.doubles.reports.acceptedTokens.clear();
        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        if (fromAPage) {
            QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
            screen->tile(Tile::PopularBooks)->tapTitle();
            QCOMPARE(frame.topName(), QStringLiteral("PopularBooksScreen"));
            // Cleared only once the popular books page is open; the range change then reloads and
            // meets the refusal.
            frame.doubles.reports.acceptedTokens.clear();
            frame.analytics()->setSelectDateRangeValue(QStringLiteral("Week"));
        }
        // Every statistics page is gone, whichever was on top.
        QTRY_COMPARE(frame.navigator->depth(), 1);
        QCOMPARE(frame.topName(), QStringLiteral("ProfileScreenDesktop"));
        QVERIFY(log.contains(QStringLiteral("Session Time Out!")));
    }

    // The folding of the bands lives in the home state: unfolded bands stay unfolded on the next
    // visit of the overview, desktop and compact.
    void bandsKeepTheirFoldingAcrossVisits() {
        // Unfolds a band, leaves the overview and comes back. The home state must keep the band
        // unfolded, on desktop and compact screens alike.
        StatisticsFrame frame;
        QVERIFY(frame.start());
        auto* overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        // The keyword band starts folded, with no height.
        QCOMPARE(overview->tile(Pane::TopKeywords)->band()->height(), 0);
        overview->tile(Pane::TopKeywords)->tapTrailing();
        frame.navigator->pop();
        overview = frame.push<AnalyticScreensDesktop>(QStringLiteral("AnalyticScreensDesktop"));
        QTRY_COMPARE(overview->tileListState(), QStringLiteral("tiles"));
        QCOMPARE(overview->tile(Pane::TopKeywords)->trailingIcon(), StatisticsGlyphs::Glyph::Up);
        // 20 % of a 900-pixel window.
        QTRY_COMPARE(overview->tile(Pane::TopKeywords)->band()->height(), SizedWidget::px(0.2 * 900));
        frame.navigator->pop();

        auto* screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
        // Visible because the desktop visit above left it unfolded in the shared home state.
        QVERIFY(screen->tile(Tile::TopKeywords)->band()->isVisibleTo(screen)); // the keywords as left
        // The most-active-days band starts folded on the compact overview.
        QVERIFY(!screen->tile(Tile::MostActiveDays)->band()->isVisibleTo(screen));
        screen->tile(Tile::MostActiveDays)->tapTrailing();
        frame.navigator->pop();
        screen = frame.push<AnalyticsScreen>(QStringLiteral("AnalyticsScreen"));
        QTRY_COMPARE(screen->tileListState(), QStringLiteral("tiles"));
        // Unfolded again on the next compact visit.
        QVERIFY(screen->tile(Tile::MostActiveDays)->band()->isVisibleTo(screen));
        QCOMPARE(screen->tile(Tile::MostActiveDays)->trailingIcon(), StatisticsGlyphs::Glyph::Up);
    }

    // The compact student search: an id outside the group, then a member with a long address. The
    // address is cut in the card, the page stays in width, and neither last login nor history is
    // requested.
    void compactStudentSearch() {
        StatisticsFrame frame;
        QVERIFY(frame.start());
        // An address longer than the page's width.
        for (AnalyticsSample::Member& member : frame.doubles.backend.analytics.group)
            if (member.id == QLatin1String("13"))
                member.email = QStringLiteral("averyveryverylongname.").repeated(20) + member.email;
        // Reloads the group's e-mails so the holder has the long address.
        awaitTask(frame.analytics()->groupUserEmailData());
        auto* screen = frame.push<IndividualStatisticComponent>(QStringLiteral("IndividualStatisticScreen"));
        QCOMPARE(screen->bodyState(), QStringLiteral("prompt"));
        screen->searchField()->lineEdit()->setText(QStringLiteral("99"));
        screen->search();
        // Waits for the search to end before reading the state.
        QTRY_VERIFY(!frame.analytics()->individualFilterLoader);
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("noData"));
        QCOMPARE(screen->email(), QString()); // an id outside the group leaves the e-mail
        // Set directly so the next search covers a year.
        frame.analytics()->individualDateRangeValue = QStringLiteral("Year");
        screen->searchField()->lineEdit()->setText(QStringLiteral("13"));
        screen->search();
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("tiles"));
        // The page takes the member's address from the group list.
        QCOMPARE(screen->email(), frame.doubles.backend.analytics.member(QStringLiteral("13"))->email);
        QCOMPARE(screen->cardIdValue()->text(), QStringLiteral("13"));
        // It is cut inside the card; the page keeps its width, its tiles and search button in sight.
        QTRY_VERIFY(screen->cardEmailValue()->text().endsWith(QChar(0x2026)));
        // The card's address, a tile and the search field each end within the page's width.
        for (QWidget* shown :
             {static_cast<QWidget*>(screen->cardEmailValue()),
              static_cast<QWidget*>(screen->tile(IndividualStatisticComponent::Tile::AverageSession)),
              static_cast<QWidget*>(screen->searchField())})
            QVERIFY(shown->mapTo(screen, QPoint(shown->width(), 0)).x() <= screen->width());
        // The year gives the average tile a value.
        QVERIFY(!screen->tile(IndividualStatisticComponent::Tile::AverageSession)->trailingText().isEmpty());
        // No last login and no login history in the compact search.
        for (const RecordedRequest& r : frame.doubles.backend.requests())
            QVERIFY(r.path != "/api/student-activity" && r.path != "/api/student-insight-by-id");
    }

    // The compact card shows the student's e-mail in up to two lines, broken anywhere as a tile's
    // value is: an address of a line and a half is shown whole, a longer one is cut at the end of
    // its second line.
    void theCompactCardShowsTheEmailInTwoLines() {
        // Two long addresses in the card: one too long for two lines is cut, and one of about a
        // line and a half shows whole, broken once.
        StatisticsFrame frame;
        QVERIFY(frame.start());
        // Points into the double's group, so changes to the address reach the backend.
        AnalyticsSample::Member* member = nullptr;
        for (AnalyticsSample::Member& each : frame.doubles.backend.analytics.group)
            if (each.id == QLatin1String("13"))
                member = &each;
        QVERIFY(member);
        // The member's own address, kept for the second case.
        const QString own = member->email;
        // Twenty repeats make an address far longer than two lines.
        member->email = QStringLiteral("averyveryverylongname.").repeated(20) + own;
        awaitTask(frame.analytics()->groupUserEmailData());
        auto* screen = frame.push<IndividualStatisticComponent>(QStringLiteral("IndividualStatisticScreen"));
        frame.analytics()->individualDateRangeValue = QStringLiteral("Year"); // a period with figures
        screen->searchField()->lineEdit()->setText(QStringLiteral("13"));
        screen->search();
        QTRY_COMPARE(screen->bodyState(), QStringLiteral("tiles"));
        QLabel* label = screen->cardEmailValue();
        // Exactly one line break, so two lines, ending in the ellipsis.
        QTRY_VERIFY(label->text().endsWith(QChar(0x2026)) && label->text().count(QLatin1Char('\n')) == 1);
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        // The first line is the address's start, broken wherever the width runs out.
        QVERIFY(member->email.startsWith(lines.first()));
        // The label is tall enough for both lines.
        QVERIFY(label->height() >= 2 * label->fontMetrics().lineSpacing());

        // Measured with the label's font, as the card draws it.
        const QFontMetrics metrics(label->font());
        QString name = QStringLiteral("a");
        // Grows the name until the address is at least one and a half label widths: for a
        // 200-pixel label, at 300 pixels.
        while (metrics.horizontalAdvance(name + own) < label->contentsRect().width() * 3 / 2)
            name += QLatin1Char('a');
        member->email = name + own;
        // Reloads the e-mails and searches again, so the card takes the new address.
        awaitTask(frame.analytics()->groupUserEmailData());
        screen->search();
        // With the breaks removed, the text is the whole address, with nothing cut.
        QTRY_COMPARE(QString(label->text()).remove(QLatin1Char('\n')), member->email);
        // The address fits in two lines, with a single break.
        QCOMPARE(label->text().count(QLatin1Char('\n')), 1);
    }
};

TDL_TEST_MAIN(StatisticsScreensTest)
#include "tst_StatisticsScreens.moc"
