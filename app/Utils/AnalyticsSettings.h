#pragma once

#include <QString>
#include <QUrl>

// Where the statistics view reads its reports and signs in: settings of the build, which tests
// replace with the addresses of local doubles.
struct AnalyticsSettings {
    QUrl dataApiRoot;         // base address of the reporting interface
    QString propertyId;       // the analytics property whose reports are read
    QUrl authorizationUrl;    // the OAuth authorisation page
    QUrl tokenUrl;            // the OAuth token endpoint
    QString clientId;         // the application's OAuth client (a public client: no secret)
    QString scope;            // read-only access to the reports
    quint16 redirectPort = 0; // loopback port of the redirect; 0 for any free one

    static AnalyticsSettings fromBuild();
    static AnalyticsSettings current();
    static void setCurrent(const AnalyticsSettings& settings);
};
