#pragma once

#include "Utils/AnalyticsEvents.h"

#include <QStringList>
#include <QtTest>

// The analytics events interface set up as the build's options would, so that the screens' usage
// events are logged and can be read back.
inline void enableEvents() {
    AnalyticsEvents::resetForTesting();
    AnalyticsEvents::Options options = AnalyticsEvents::defaultOptions();
    options.apiKey = QString(39, QLatin1Char('k'));
    options.appId = QStringLiteral("1:2:web:3");
    options.projectId = QStringLiteral("tamsel-test");
    AnalyticsEvents::initializeApp(options);
}

// The events logged so far, once the event loop has handed them over.
inline QList<AnalyticsEvents::Event> loggedEvents() {
    QTest::qWait(20);
    return AnalyticsEvents::loggedEvents();
}

inline QStringList eventNames(const QList<AnalyticsEvents::Event>& events) {
    QStringList names;
    for (const AnalyticsEvents::Event& event : events)
        names << event.name;
    return names;
}
