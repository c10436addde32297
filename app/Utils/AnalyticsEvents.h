#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Our stand-in for the analytics events SDK, which has no desktop build here: it is initialised
// with the options of the build and writes every event to the debug log.
class AnalyticsEvents {
public:
    struct Options {
        QString apiKey;
        QString appId;
        QString messagingSenderId;
        QString projectId;
        QString authDomain;
        QString storageBucket;
        QString measurementId;
    };

    static Options defaultOptions();
    // Initialises the default app; fails (throws std::invalid_argument) on options it cannot use.
    static void initializeApp(const Options& options);
    static bool isInitialized();
    static void logEvent(const QString& name, const QVariantMap& parameters = {});
    static void setUserProperty(const QString& name, const QString& value);
    static void setUserId(const QString& id);

    struct Event {
        QString name;
        QVariantMap parameters;
    };
    // Events logged in this run, newest last (read by tests).
    static QList<Event> loggedEvents();
    // Every call of this run in order, as "logEvent <name>", "setUserProperty <name>=<value>" and
    // "setUserId <id>" (read by tests).
    static QStringList calls();
    static void resetForTesting();
};
