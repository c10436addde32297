#pragma once

#include <QString>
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

    struct Event {
        QString name;
        QVariantMap parameters;
    };
    // Events logged in this run, newest last (read by tests).
    static QList<Event> loggedEvents();
    static void resetForTesting();
};
