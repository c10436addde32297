#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <nlohmann/json.hpp>

#include <optional>

// A made-up year of library use by one institution's group, which the doubles of the analytics
// reporting interface and of the backend's insight requests both answer from: the group's members,
// their login sessions, and the events that the catalogue screens log (downloads, clicks, searches).
struct AnalyticsSample {
    struct Member {
        QString id;
        QString email;
    };
    struct Session {
        QString userId;
        QDate date;
        QTime timeIn;
        int seconds = 0;
        bool closed = true; // false: no time out (the session is still open)
    };
    struct Event {
        QString userId;
        QDate date;
        QString name; // "tdl_download", "tdl_click", "tdl_search"
        QString title;
        QString author;
        QString term;
        QString type;
    };

    QDate today;
    QList<Member> group;
    QList<Session> sessions;
    QList<Event> events;

    // The sample for a given day: deterministic, about a year back.
    static AnalyticsSample generate(const QDate& today);
    // The day the tests' samples end on. Fixed, so that no test depends on the day it runs on: the
    // reports' periods ("yesterday", "7daysAgo", "day" …) are counted back from the sample's own day.
    static QDate testDay();
    // An empty sample (tests fill it themselves).
    static AnalyticsSample empty(const QDate& today);

    const Member* member(const QString& id) const;
    // The first day of a backend period word ("day", "week", "month", "quater"/"quarter", "year");
    // nothing for a word the backend does not know.
    std::optional<QDate> periodStart(const QString& word) const;
    // The first day of a report start date ("yesterday", "<n>daysAgo", "today", "yyyy-MM-dd").
    std::optional<QDate> reportDate(const QString& text) const;

    // The answer of the reporting interface's runReport for a request body (dimensions, metrics,
    // one date range, the dimension filter, limit), computed from the events and sessions.
    nlohmann::ordered_json runReport(const nlohmann::ordered_json& body) const;
};
