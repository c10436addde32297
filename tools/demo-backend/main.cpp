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

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // drawing covers and PDFs needs no display
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("demo-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Local stand-in for the library backend and an identity provider"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"),
                                  QStringLiteral("Port of the backend (default 8765)."),
                                  QStringLiteral("port"), QStringLiteral("8765"));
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
    parser.addOption(approveOption);
    parser.process(app);
    const quint16 port = parser.value(portOption).toUShort();
    // Port 0 picks free ports for both listeners.
    const quint16 idpPort =
        parser.isSet(idpOption) ? parser.value(idpOption).toUShort() : quint16(port == 0 ? 0 : port + 1);

    BackendDouble backend;
    backend.signUpToken = QString::fromUtf8(BuildConfig::signUpToken);
    backend.latestWindowsVersion =
        QString::fromUtf8(BuildConfig::productVersion).section(QLatin1Char('+'), 0, 0);
    backend.mailbox = [](const QString& to, const QString& text) {
        std::printf("[mail to %s] %s\n", qPrintable(to), qPrintable(text));
        std::fflush(stdout);
    };
    // A library large enough for several pages of search results with books and articles, and
    // English and French titles.
    backend.catalogue.addShelf(std::clamp(parser.value(shelfOption).toInt(), 0, 100000));
    backend.groupItems = {101, 102, 104, 201, 203, 206, 211, 214, 205, 209};
    backend.recommendedItems = {105, 107, 111, 202, 204, 207, 210, 212, 213, 216};
    SampleMedia media(backend.catalogue);
    backend.mediaProvider = [&media](const QString& path, QByteArray* type) {
        return media.file(path, type);
    };
    // A lived-in demo account: favourites, downloads and two reading lists.
    const int demo = BackendDouble::demoAccount().id;
    backend.addAnnotation(demo, QStringLiteral("bookmarking"), QStringLiteral("1"), QStringLiteral("fav"),
                          {102});
    backend.addAnnotation(demo, QStringLiteral("bookmarking"), QStringLiteral("1"), QStringLiteral("fav"),
                          {108});
    backend.addAnnotation(demo, QStringLiteral("describing"), QStringLiteral("1"),
                          QStringLiteral("Exam revision"), {101, 105});
    backend.addAnnotation(demo, QStringLiteral("describing"), QStringLiteral("1"),
                          QStringLiteral("Holiday reading"), {110});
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
    for (const auto& review : reviews) {
        backend.addAnnotation(review.owner, QStringLiteral("commenting"), QString::fromUtf8(review.text),
                              QString(), {review.item});
        backend.addAnnotation(review.owner, QStringLiteral("assessing"), QString::fromUtf8(review.stars),
                              QString(), {review.item});
    }
    backend.addDownload(demo, 104);
    backend.addDownload(demo, 109);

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
        oauth.onTokenIssued = [&reports](const QString& token) { reports.acceptedTokens.insert(token); };
        const quint16 reportsPort = port == 0 ? 0 : quint16(port + 2);
        const quint16 oauthPort = port == 0 ? 0 : quint16(port + 3);
        if (!reports.listen(reportsPort) || !oauth.listen(oauthPort)) {
            std::fprintf(stderr, "demo-backend: cannot listen on 127.0.0.1:%u and :%u\n", reportsPort,
                         oauthPort);
            return 1;
        }
        std::printf("analytics reports on %s, OAuth sign-in on %s\n", qPrintable(reports.origin().toString()),
                    qPrintable(oauth.authorizationUrl().toString()));
    }
    const auto& account = BackendDouble::demoAccount();
    const auto& uni = BackendDouble::institutionalAccount();
    std::printf("demo-backend serving %s (identity provider on %s)\n",
                qPrintable(backend.apiRoot().toString()), qPrintable(backend.idp()->origin().toString()));
    std::printf("  personal account:      %s / %s\n", qPrintable(account.email),
                qPrintable(account.password));
    std::printf("  institutional account: %s, then user ID %s / %s\n", qPrintable(uni.email),
                qPrintable(uni.idpUserId), qPrintable(uni.idpPassword));
    std::fflush(stdout);
    return app.exec();
}
