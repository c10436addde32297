// demo-backend: serves the sample catalogue and the demo account on 127.0.0.1, with an identity
// provider beside it, until it is stopped.
#include "AnalyticsReportDouble.h"
#include "BackendDouble.h"
#include "BuildConfig.h"
#include "OAuthDouble.h"
#include "SampleMedia.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace {
// A named pipe that the hostile samples name: whatever opens it to read waits for ever.
const QString kFifo = QStringLiteral("/tmp/tdl-demo-fifo");

// A summary that names files of this machine as pictures, holds an HTML table, and a table of
// 8,000 rows (about 400 KB, more than a summary shows).
QString hostileSummary() {
    QString text = QStringLiteral("# Summary with hostile content\n\n"
                                  "Pictures of local files: ![zero](/dev/zero) ![pipe](file://%1) "
                                  "![near](cover.png) ![passwords](/etc/passwd)\n\n"
                                  "## An HTML table\n\n"
                                  "<table><tr><td><img src=\"%1\">cell</td><td>other</td></tr></table>\n\n"
                                  "## A very large table\n\n"
                                  "| Row | Name | Value | Note |\n|---|---|---|---|\n")
                       .arg(kFifo);
    // Row values are row × 7 mod 1000, e.g. row 200 gives 400.
    for (int row = 1; row <= 8000; ++row)
        text += QStringLiteral("| %1 | item %1 | %2 | a note on row %1 |\n").arg(row).arg(row * 7 % 1000);
    return text;
}

// 8,000 rows of an HTML table, as a summary.
QString htmlTableSummary() {
    // Every one of the 8,000 rows also holds a picture of /dev/zero.
    QString text = QStringLiteral("# Summary as an HTML table\n\n<table>\n");
    for (int row = 1; row <= 8000; ++row)
        text += QStringLiteral("<tr><td>row %1</td><td><img src=\"/dev/zero\"></td><td>value</td></tr>\n")
                    .arg(row);
    return text + QStringLiteral("</table>\n");
}

// Text a real catalogue holds at times: titles and names far longer than usual, right-to-left
// script, emoji, markup characters and search operators; and hostile content: summaries naming
// local files as pictures and holding huge tables, a bookmark title in markup, a review of
// several megabytes.
void addOddSamples(BackendDouble& backend, SampleMedia& media) {
    const QString longTitle = QStringLiteral(
        "An Exceedingly Long Title About the Epidemiology, Prevention, Diagnosis and Treatment of "
        "Tropical Diseases in Rural and Urban Communities of West Africa, With Case Studies, "
        "Exercises, Appendices and a Glossary of Terms for Students and Practitioners");
    const QString longAuthor = QStringLiteral(
        "Maximiliana Konstantinopoulou-Oyelaran-Wolfeschlegelsteinhausenbergerdorff and Collaborators");
    // Five rows, which become items 900 to 904 in this order.
    const struct {
        QString title;
        QString creator;
        QString subject;
    } odd[] = {
        {longTitle, longAuthor, QStringLiteral("Public health, epidemiology, tropical medicine and nursing")},
        {QStringLiteral("C++ & C# for 100% of #Health \"data\" <b>bold</b> &amp; more"),
         QStringLiteral("O'Brien & Sons"), QStringLiteral("Statistics")},
        {QStringLiteral("الصحة العامة والوقاية في المجتمعات"), QStringLiteral("محمد الأمين"),
         QStringLiteral("الصحة")},
        {QStringLiteral("Santé 🩺 et bien-être 😀"), QStringLiteral("Zoë 🧬 Ångström"),
         QStringLiteral("Santé")},
        {QStringLiteral(
             "Supercalifragilisticexpialidociousantidisestablishmentarianismpneumonoultramicroscopic"),
         QStringLiteral("Averyveryveryveryveryverylongsinglewordauthornamewithoutanyspaces"),
         QStringLiteral("Averyveryveryveryverylongsinglewordsubject")},
    };
    // The code below ties the hostile summary and the bookmark override to 900 and the HTML-table
    // summary to 901, so the row order matters.
    int id = 900;
    for (const auto& row : odd) {
        SampleItem item;
        item.id = id++;
        item.title = row.title;
        item.creator = row.creator;
        item.subject = row.subject;
        item.type = QStringLiteral("book");
        // Every odd item claims 12,345 pages and 987,654,321 bytes, whatever its drawn PDF holds;
        // as books, their PDFs have 25 pages.
        item.pages = 12345;
        item.year = 2024;
        item.fileSize = 987654321;
        // Title and creator are escaped here because pdf() inserts the description into its title
        // page as markup; the filler sentence repeated 60 times adds 1,680 characters.
        item.description = QStringLiteral("<p>%1 — %2. %3</p>")
                               .arg(row.title.toHtmlEscaped(), row.creator.toHtmlEscaped(),
                                    QStringLiteral("A description that goes on. ").repeated(60));
        backend.catalogue.add(item);
        // Each odd item joins both the recommended and the group lists, after the fixed ids set in
        // main.
        backend.recommendedItems.append(item.id);
        backend.groupItems.append(item.id);
    }
    const int demo = BackendDouble::demoAccount().id;
    // Owner 3 reviews item 900 with a sentence repeated 80 times, and the closing word appears
    // nowhere else in the text.
    backend.addAnnotation(3, QStringLiteral("commenting"),
                          QStringLiteral("Very thorough. ").repeated(80) + QStringLiteral("Endofreview"),
                          QString(), {900});
    backend.addAnnotation(3, QStringLiteral("assessing"), QStringLiteral("2"), QString(), {900});
    // Hostile content.
    ::mkfifo(kFifo.toLocal8Bit().constData(), 0600); // kept when it is there already
    backend.itemSummaries.insert(900, hostileSummary());
    backend.itemSummaries.insert(901, htmlTableSummary());
    // This is set before the server starts and so before any file request; documents are cached
    // when first drawn, so a later change would not reach item 900's PDF.
    media.firstBookmarkTitles.insert(900, QStringLiteral("<img src=\"%1\">Chapter 1").arg(kFifo));
    // 31 characters × 131,072 repeats = 4,063,232 characters, the "4 MB" named in the help text.
    backend.addAnnotation(5, QStringLiteral("commenting"),
                          QStringLiteral("A review of several megabytes. ").repeated(128 * 1024) +
                              QStringLiteral("Endofreview"),
                          QString(), {901});
    backend.addAnnotation(5, QStringLiteral("assessing"), QStringLiteral("3"), QString(), {901});
    const QStringList names = {
        QStringLiteral("Readings for the final examination session of the third year in public health"),
        QStringLiteral("Santé & bien-être: l'essentiel #1"),
        QStringLiteral("قائمة القراءة"),
        QStringLiteral("Emoji 📚 list"),
        QStringLiteral("50% off + more"),
    };
    // The pointer is used without a check, so the demo account must already exist in the backend.
    BackendDouble::User* user = backend.userById(demo);
    for (const QString& name : names) {
        // Each list is added both as a describing annotation over items 900 and 901 and as a name
        // in the user's reading lists.
        backend.addAnnotation(demo, QStringLiteral("describing"), QStringLiteral("1"), name, {900, 901});
        user->readingListNames.append(name);
    }
    // Forty more lists, List1 to List40, each holding item 101, so this function adds 45 lists in
    // all.
    for (int n = 1; n <= 40; ++n) {
        const QString name = QStringLiteral("List%1").arg(n);
        backend.addAnnotation(demo, QStringLiteral("describing"), QStringLiteral("1"), name, {101});
        user->readingListNames.append(name);
    }
}
} // namespace

int main(int argc, char** argv) {
    // The platform is set only when the caller left it empty, so an explicit choice is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing covers and PDFs needs no display
    // A GUI application is used rather than a core one, because covers and PDFs are painted with
    // fonts.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in for the library backend and an identity provider"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"),
                                  QStringLiteral("Port of the backend (default 8765)."),
                                  QStringLiteral("port"), QStringLiteral("8765"));
    // This option has no default; when it is absent, the identity provider takes the port after
    // the backend's.
    QCommandLineOption idpOption(QStringLiteral("idp-port"),
                                 QStringLiteral("Port of the identity provider (default port + 1)."),
                                 QStringLiteral("port"));
    QCommandLineOption shelfOption(
        QStringLiteral("shelf"), QStringLiteral("Books and articles beside the dozen samples (default 96)."),
        QStringLiteral("count"), QStringLiteral("96"));
    QCommandLineOption analyticsOption(
        QStringLiteral("analytics"),
        QStringLiteral(
            "Also serve the analytics reporting interface (port + 2) and its OAuth sign-in (port + 3)."));
    QCommandLineOption approveOption(QStringLiteral("analytics-auto-approve"),
                                     QStringLiteral("The OAuth page approves at once instead of asking."));
    parser.addOption(portOption);
    parser.addOption(idpOption);
    parser.addOption(shelfOption);
    parser.addOption(analyticsOption);
    QCommandLineOption oddOption(
        QStringLiteral("odd"),
        QStringLiteral("Also serve hostile samples: very long, right-to-left and punctuated titles, authors, "
                       "reviews and reading-list names, many reading lists, summaries naming local files "
                       "(a named pipe at /tmp/tdl-demo-fifo) and holding huge tables, a bookmark title in "
                       "markup and a review of 4 MB."));
    parser.addOption(approveOption);
    parser.addOption(oddOption);
    parser.process(app);
    // toUShort gives 0 for text that is not a number or is above 65535, and 0 then acts like port
    // 0.
    const quint16 port = parser.value(portOption).toUShort();
    // Port 0 picks free ports for both listeners.
    const quint16 idpPort =
        parser.isSet(idpOption) ? parser.value(idpOption).toUShort() : quint16(port == 0 ? 0 : port + 1);

    BackendDouble backend;
    // The demo lives on the day it runs: its statistics end yesterday and today.
    backend.analytics = AnalyticsSample::generate(QDate::currentDate());
    backend.stampBase = QDateTime::currentDateTimeUtc();
    backend.signUpToken = QString::fromUtf8(BuildConfig::signUpToken);
    // Keeps the product version up to its first '+', or all of it when there is none.
    backend.latestWindowsVersion =
        QString::fromUtf8(BuildConfig::productVersion).section(QLatin1Char('+'), 0, 0);
    // Mail the backend would send is printed to stdout and flushed at once, so a process reading
    // the output through a pipe sees each message as it happens.
    backend.mailbox = [](const QString& to, const QString& text) {
        std::printf("[mail to %s] %s\n", qPrintable(to), qPrintable(text));
        std::fflush(stdout);
    };
    // A library large enough for several pages of search results with books and articles, and
    // English and French titles.
    backend.catalogue.addShelf(std::clamp(parser.value(shelfOption).toInt(), 0, 100000));
    // Fixed item ids for the group and recommended lists; addOddSamples may append to both.
    backend.groupItems = {101, 102, 104, 201, 203, 206, 211, 214, 205, 209};
    backend.recommendedItems = {105, 107, 111, 202, 204, 207, 210, 212, 213, 216};
    // media keeps a reference to the catalogue, and the provider lambda captures media by
    // reference. Both live in main until app.exec() returns, for as long as the server uses them.
    SampleMedia media(backend.catalogue);
    backend.mediaProvider = [&media](const QString& path, QByteArray* type) {
        return media.file(path, type);
    };
    // A lived-in demo account: favourites, downloads and two reading lists.
    const int demo = BackendDouble::demoAccount().id;
    // Two "fav" bookmarks, on items 102 and 108.
    backend.addAnnotation(demo, QStringLiteral("bookmarking"), QStringLiteral("1"), QStringLiteral("fav"),
                          {102});
    backend.addAnnotation(demo, QStringLiteral("bookmarking"), QStringLiteral("1"), QStringLiteral("fav"),
                          {108});
    backend.addAnnotation(demo, QStringLiteral("describing"), QStringLiteral("1"),
                          QStringLiteral("Exam revision"), {101, 105});
    backend.addAnnotation(demo, QStringLiteral("describing"), QStringLiteral("1"),
                          QStringLiteral("Holiday reading"), {110});
    // A review and a five-star rating of item 101 by owner 1. Each review is a commenting
    // annotation followed by an assessing one that holds the stars as text.
    backend.addAnnotation(1, QStringLiteral("commenting"),
                          QStringLiteral("Clear figures and good revision questions."), QString(), {101});
    backend.addAnnotation(1, QStringLiteral("assessing"), QStringLiteral("5"), QString(), {101});
    // Reviews and ratings of other readers.
    const struct {
        int item;
        int owner;
        const char* text;
        const char* stars;
    } reviews[] = {
        {105, 3, "A dense but rewarding reference for the exam.", "4"},
        {107, 4, "Short and to the point; the maps are excellent.", "5"},
        {111, 5, "Good exercises, a few typos in chapter 3.", "3"},
        {202, 3, "Les exemples de terrain sont très utiles.", "4"},
        {204, 6, "Useful summary of the current evidence.", "4"},
    };
    // Each row adds two annotations by the same owner on one item: the text first, then the
    // rating.
    for (const auto& review : reviews) {
        backend.addAnnotation(review.owner, QStringLiteral("commenting"), QString::fromUtf8(review.text),
                              QString(), {review.item});
        backend.addAnnotation(review.owner, QStringLiteral("assessing"), QString::fromUtf8(review.stars),
                              QString(), {review.item});
    }
    // Items 104 and 109 become the demo account's downloads.
    backend.addDownload(demo, 104);
    backend.addDownload(demo, 109);
    // Odd samples go in before the server listens, so no request sees a partial set.
    if (parser.isSet(oddOption))
        addOddSamples(backend, media);

    // Both the backend and the identity provider must bind; if either fails, the program exits
    // with status 1 before printing anything on stdout.
    if (!backend.start(port, idpPort)) {
        std::fprintf(stderr, "demo-backend: cannot listen on 127.0.0.1:%u and :%u\n", port, idpPort);
        return 1;
    }
    // The statistics: the reports and the OAuth sign-in of the analytics service, from the same
    // sample as the backend's insight requests.
    AnalyticsReportDouble reports;
    OAuthDouble oauth;
    if (parser.isSet(analyticsOption)) {
        reports.sample = backend.analytics;
        reports.propertyId = QString::fromUtf8(BuildConfig::analyticsPropertyId);
        oauth.clientId = QString::fromUtf8(BuildConfig::oauthClientId);
        oauth.scope = QString::fromUtf8(BuildConfig::oauthScope);
        oauth.page =
            parser.isSet(approveOption) ? OAuthDouble::Page::Approve : OAuthDouble::Page::ConsentPage;
        // Every token the OAuth double hands out is added to the reports' accepted set, so a token
        // issued by one is accepted by the other.
        oauth.onTokenIssued = [&reports](const QString& token) { reports.acceptedTokens.insert(token); };
        // Port 0 again means free ports; otherwise the two services follow at port + 2 and port +
        // 3, e.g. 8767 and 8768.
        const quint16 reportsPort = port == 0 ? 0 : quint16(port + 2);
        const quint16 oauthPort = port == 0 ? 0 : quint16(port + 3);
        // The OAuth listener is tried only when the reports listener has succeeded.
        if (!reports.listen(reportsPort) || !oauth.listen(oauthPort)) {
            std::fprintf(stderr, "demo-backend: cannot listen on 127.0.0.1:%u and :%u\n", reportsPort,
                         oauthPort);
            return 1;
        }
        // This line is printed before the "demo-backend serving" line, so with --analytics that
        // line is no longer the first output.
        std::printf("analytics reports on %s, OAuth sign-in on %s\n", qPrintable(reports.origin().toString()),
                    qPrintable(oauth.authorizationUrl().toString()));
    }
    const auto& account = BackendDouble::demoAccount();
    const auto& uni = BackendDouble::institutionalAccount();
    // The "serving <api root>" part is what the demo-backend test matches in the first line it
    // reads.
    std::printf("demo-backend serving %s (identity provider on %s)\n",
                qPrintable(backend.apiRoot().toString()), qPrintable(backend.idp()->origin().toString()));
    std::printf("  personal account:      %s / %s\n", qPrintable(account.email),
                qPrintable(account.password));
    std::printf("  institutional account: %s, then user ID %s / %s\n", qPrintable(uni.email),
                qPrintable(uni.idpUserId), qPrintable(uni.idpPassword));
    // Flushing matters when stdout is a pipe, where output is otherwise fully buffered and a
    // parent waiting for the address line would see nothing.
    std::fflush(stdout);
    // The event loop serves requests until the process is stopped.
    return app.exec();
}
