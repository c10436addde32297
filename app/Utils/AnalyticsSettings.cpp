/*
 * Keeps one process-wide AnalyticsSettings, filled from the build configuration on first use.
 * current() returns a copy and setCurrent() overwrites the kept value, so every later current()
 * call sees the replacement.
 */
#include "AnalyticsSettings.h"

#include "BuildConfig.h"

namespace {
AnalyticsSettings& currentSettings() {
    // Built on the first access through either current() or setCurrent(), so the build values are
    // always read once before any replacement.
    static AnalyticsSettings settings = AnalyticsSettings::fromBuild();
    return settings;
}
} // namespace

AnalyticsSettings AnalyticsSettings::fromBuild() {
    AnalyticsSettings settings;
    settings.dataApiRoot = QUrl(QString::fromUtf8(BuildConfig::analyticsDataApiUrl));
    settings.propertyId = QString::fromUtf8(BuildConfig::analyticsPropertyId);
    settings.authorizationUrl = QUrl(QString::fromUtf8(BuildConfig::oauthAuthorizationUrl));
    settings.tokenUrl = QUrl(QString::fromUtf8(BuildConfig::oauthTokenUrl));
    settings.clientId = QString::fromUtf8(BuildConfig::oauthClientId);
    settings.scope = QString::fromUtf8(BuildConfig::oauthScope);
    settings.redirectPort = static_cast<quint16>(BuildConfig::oauthRedirectPort);
    return settings;
}

AnalyticsSettings AnalyticsSettings::current() {
    return currentSettings();
}

void AnalyticsSettings::setCurrent(const AnalyticsSettings& settings) {
    currentSettings() = settings;
}
