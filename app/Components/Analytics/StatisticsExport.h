#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class AnalyticsProvider;
class SessionDurationProvider;

// The PDF exports of the statistics view: a grid with a header row written to a PDF document,
// saved in a folder of the user's own (0700) under a new name each time (0600, created without
// following a link), then handed to the desktop's PDF viewer. Older exports of the same list go.
class StatisticsExport {
public:
    struct Table {
        QStringList headers;
        QList<QStringList> rows;
    };
    enum class List { TotalUsers, LoggedInUsers, NonLoggedInUsers };

    // The tables of the three user lists and of a student's login history.
    static Table totalUsers(const AnalyticsProvider& analytics);
    static Table loggedInUsers(const AnalyticsProvider& analytics);
    static Table nonLoggedInUsers(const AnalyticsProvider& analytics);
    static Table loginHistory(const SessionDurationProvider& sessions);
    // Whether a list has something to export (a tap on its download button does nothing otherwise).
    static bool canExport(List list, const AnalyticsProvider& analytics);
    // "TotalUsersList", "LoggedInUsersList", "NonLoggedInUsersList".
    static QString baseName(List list);

    // Writes the table and opens the file; the path, or nothing with a toast when it failed. The
    // document is laid out and written in the thread pool: a list of thousands of users takes
    // seconds, which the window does not wait for.
    static QCoro::Task<std::optional<QString>> exportTable(Table table, QString baseName);
    // A user list, when it has something to export; the holder is read before the work leaves the
    // UI thread.
    static QCoro::Task<std::optional<QString>> exportList(List list, const AnalyticsProvider& analytics);

    // The folder of the exports, made for the user alone; nothing when it cannot be (a link, or
    // not the user's).
    static std::optional<QString> folder();
    // The table as PDF bytes (a grid from the page's top-left corner, as long as it needs).
    static QByteArray pdf(const Table& table);
    // The table written under a new name in the folder, or nothing; safe in any thread.
    static std::optional<QString> writeTable(const Table& table, const QString& baseName);
    // Tests replace the desktop's viewer.
    static void setOpenerForTesting(std::function<void(const QString& path)> opener);
};
