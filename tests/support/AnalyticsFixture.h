#pragma once

#include "AnalyticsReportDouble.h"
#include "AwaitTask.h"
#include "BackendDouble.h"
#include "OAuthDouble.h"
#include "Services/BackendFrame.h"
#include "TestData.h"
#include "Utils/AnalyticsSettings.h"
#include "Utils/CustomSharedPreference.h"
#include "Utils/MemorySecretStore.h"
#include "Utils/SecretStore.h"

#include <memory>

// What the statistics tests share: the backend double (insight requests), the reporting double
// and the OAuth double, the build settings pointed at them, and a signed-in user id ("7").
// Header-only: only tests that link the application include it.
struct AnalyticsFixture {
    BackendDouble backend;
    AnalyticsReportDouble reports;
    OAuthDouble oauth;
    static inline const QString token = QStringLiteral("ya29.test-token");

    bool start() {
        if (!backend.start() || !reports.listen() || !oauth.listen())
            return false;
        BackendFrame::setApiRoot(backend.apiRoot());
        AnalyticsSettings settings;
        settings.dataApiRoot = reports.origin();
        settings.propertyId = reports.propertyId;
        settings.authorizationUrl = oauth.authorizationUrl();
        settings.tokenUrl = oauth.tokenUrl();
        settings.clientId = oauth.clientId;
        settings.scope = oauth.scope;
        AnalyticsSettings::setCurrent(settings);
        reports.sample = backend.analytics;
        reports.acceptedTokens.insert(token);
        oauth.onTokenIssued = [this](const QString& issued) { reports.acceptedTokens.insert(issued); };
        SecretStore::setShared(std::make_shared<MemorySecretStore>());
        CustomSharedPreference preference;
        awaitTask(preference.setSPValue(CustomSharedPreference::userIdKey, QStringLiteral("7")));
        return true;
    }

    // A request body kept under tests/data/analytics/, as compact text.
    static QByteArray golden(const QString& name) {
        return QByteArray::fromStdString(TestData::json(QStringLiteral("analytics/") + name).dump());
    }
    // A recorded body in the same compact form (keys in the order sent).
    static QByteArray compact(const QByteArray& body) {
        return QByteArray::fromStdString(nlohmann::ordered_json::parse(body.toStdString()).dump());
    }
};
