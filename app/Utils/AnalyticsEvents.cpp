/*
 * Records analytics calls in one process-wide State reached through state(). initializeApp checks
 * the options and keeps them; logEvent appends to the event list; logEvent, setUserProperty and
 * setUserId each append a line to the call list and write to the "tdl.analytics.events" debug
 * category. The logging calls do not look at initialized, so they record before initialisation as
 * well. resetForTesting replaces the whole State with a fresh one.
 */
#include "AnalyticsEvents.h"

#include "BuildConfig.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcAnalyticsEvents, "tdl.analytics.events")

namespace {
struct State {
    bool initialized = false;
    AnalyticsEvents::Options options;
    QList<AnalyticsEvents::Event> events;
    QStringList calls;
};
// A function-local static: created on first use and kept until the process ends.
State& state() {
    static State s;
    return s;
}
} // namespace

AnalyticsEvents::Options AnalyticsEvents::defaultOptions() {
    return {QString::fromUtf8(BuildConfig::analyticsApiKey),
            QString::fromUtf8(BuildConfig::analyticsAppId),
            QString::fromUtf8(BuildConfig::analyticsSenderId),
            QString::fromUtf8(BuildConfig::analyticsProjectId),
            QString::fromUtf8(BuildConfig::analyticsAuthDomain),
            QString::fromUtf8(BuildConfig::analyticsStorageBucket),
            QString::fromUtf8(BuildConfig::analyticsMeasurementId)};
}

void AnalyticsEvents::initializeApp(const Options& options) {
    // Exactly 39 characters, all from the set: a 38-character key, or one holding a dot, throws.
    static const QRegularExpression apiKeyShape(QStringLiteral("^[A-Za-z0-9_-]{39}$"));
    if (!apiKeyShape.match(options.apiKey).hasMatch())
        throw std::invalid_argument("analytics: the web API key must be 39 letters, digits, '-' or '_'");
    if (options.appId.isEmpty() || options.projectId.isEmpty())
        throw std::invalid_argument("analytics: app id and project id are required");
    // Stored only after both checks pass, so a throw leaves the earlier options and the
    // initialized flag as they were.
    state().options = options;
    state().initialized = true;
    qCDebug(lcAnalyticsEvents) << "analytics initialised for project" << options.projectId;
}

bool AnalyticsEvents::isInitialized() {
    return state().initialized;
}

void AnalyticsEvents::logEvent(const QString& name, const QVariantMap& parameters) {
    state().events.append({name, parameters});
    state().calls.append(QStringLiteral("logEvent ") + name);
    qCDebug(lcAnalyticsEvents).noquote() << "event" << name << parameters;
}

void AnalyticsEvents::setUserProperty(const QString& name, const QString& value) {
    state().calls.append(QStringLiteral("setUserProperty ") + name + QLatin1Char('=') + value);
    qCDebug(lcAnalyticsEvents).noquote() << "user property" << name << value;
}

void AnalyticsEvents::setUserId(const QString& id) {
    state().calls.append(QStringLiteral("setUserId ") + id);
    qCDebug(lcAnalyticsEvents).noquote() << "user id" << id;
}

QStringList AnalyticsEvents::calls() {
    return state().calls;
}

QList<AnalyticsEvents::Event> AnalyticsEvents::loggedEvents() {
    return state().events;
}

void AnalyticsEvents::resetForTesting() {
    state() = State{};
}
