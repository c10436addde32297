/*
 * Turns the statistics user lists and the login history into Tables of headers and rows, renders a
 * Table as an HTML table in a QTextDocument printed to PDF, and writes the bytes to a uniquely
 * named file in a private exports folder. exportList checks canExport, builds the table and awaits
 * exportTable. exportTable runs writeTable on the pool, then deletes earlier exports of the same
 * list and opens the new file, through the test opener if one is set or the system handler
 * otherwise. A failed write shows a toast and gives nullopt.
 */
#include "StatisticsExport.h"

#include "Components/ShowToast.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/SessionDurationProvider.h"
#include "Services/PooledWork.h"
#include "Utils/AppPaths.h"
#include "Utils/Logging.h"
#include "Utils/PrivateFiles.h"
#include "l10n/StatisticsTexts.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>

#if !defined(Q_OS_WIN)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// A function-local static that tests replace through setOpenerForTesting.
std::function<void(const QString&)>& opener() {
    static std::function<void(const QString&)> open;
    return open;
}

// A missing value becomes the given fallback, which is empty by default.
QString text(const std::optional<std::string>& value, const QString& missing = QString()) {
    return value ? QString::fromStdString(*value) : missing;
}

// The folder must be a real folder of this user, readable by no one else.
bool isPrivateFolder(const QString& path) {
#if defined(Q_OS_WIN)
    // On Windows, the check is only that the path is a directory.
    return QFileInfo(path).isDir();
#else
    struct stat st {};
    // lstat does not follow links, so a link to a directory fails S_ISDIR and is refused; the
    // owner must also be the current user.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::getuid())
        return false;
    // Any group or other permission bits are cleared to 0700, and a failed chmod refuses the
    // folder. For example, 0755 becomes 0700.
    if ((st.st_mode & 0077) != 0 && ::chmod(QFile::encodeName(path).constData(), 0700) != 0)
        return false;
    return true;
#endif
}
} // namespace

StatisticsExport::Table StatisticsExport::totalUsers(const AnalyticsProvider& analytics) {
    Table table{{QStringLiteral("Index"), QStringLiteral("User ID"), QStringLiteral("Email")}, {}};
    for (int i = 0; i < analytics.totalSiteUserLength(); ++i)
        table.rows.append({QString::number(i + 1), analytics.siteUserId(i), analytics.siteUserEmail(i)});
    return table;
}

StatisticsExport::Table StatisticsExport::loggedInUsers(const AnalyticsProvider& analytics) {
    Table table{{QStringLiteral("No."), QStringLiteral("Email"), QStringLiteral("User ID")}, {}};
    for (int i = 0; i < analytics.totalLoggedInUserLength(); ++i)
        table.rows.append({QString::number(i + 1), analytics.loggedUserEmail(i), analytics.loggedUserId(i)});
    return table;
}

StatisticsExport::Table StatisticsExport::nonLoggedInUsers(const AnalyticsProvider& analytics) {
    // A row for each user counted, "N/A" past the users the comparison names; the row of a user
    // without an e-mail stays in its place with its three cells empty.
    Table table{{QStringLiteral("No."), QStringLiteral("Email"), QStringLiteral("User ID")}, {}};
    // For example, if three users are counted and the second has no e-mail, the rows are "1",
    // three empty cells and "3".
    for (int i = 0; i < analytics.nonLoggedInUserLength(); ++i) {
        const QString email = analytics.nonLoggedUserEmail(i);
        if (email.isEmpty())
            table.rows.append({QString(), QString(), QString()});
        else
            table.rows.append({QString::number(i + 1), email, analytics.nonLoggedUserId(i)});
    }
    return table;
}

StatisticsExport::Table StatisticsExport::loginHistory(const SessionDurationProvider& sessions) {
    Table table{{QStringLiteral("Date"), QStringLiteral("Time In"), QStringLiteral("Time Out"),
                 QStringLiteral("Duration")},
                {}};
    for (const Model::SessionModel& session : sessions.insights)
        table.rows.append({text(session.loginStamp), text(session.timeIn),
                           text(session.timeOut, QStringLiteral("-")), text(session.duration)});
    return table;
}

bool StatisticsExport::canExport(List list, const AnalyticsProvider& analytics) {
    switch (list) {
    case List::TotalUsers:
        // The total list checks the totalUsers count rather than the number of rows.
        return analytics.totalUsers > 0;
    case List::LoggedInUsers:
        return analytics.totalLoggedInUserLength() > 0;
    case List::NonLoggedInUsers:
        // Not while its pane shows an error.
        return !analytics.failed(AnalyticsProvider::Request::GroupUsers) &&
               analytics.nonLoggedInUserLength() > 0;
    }
    // Reached only for a value outside the three listed cases.
    return false;
}

QString StatisticsExport::baseName(List list) {
    switch (list) {
    case List::TotalUsers:
        return QStringLiteral("TotalUsersList");
    case List::LoggedInUsers:
        return QStringLiteral("LoggedInUsersList");
    case List::NonLoggedInUsers:
        return QStringLiteral("NonLoggedInUsersList");
    }
    return {};
}

std::optional<QString> StatisticsExport::folder() {
    const QString path = AppPaths::exportsDir();
    // No exports path means no folder and no export.
    if (path.isEmpty())
        return std::nullopt;
    // The folder is created first and then checked; both steps must succeed.
    if (!PrivateFiles::makeFolder(path) || !isPrivateFolder(path))
        return std::nullopt;
    return path;
}

QByteArray StatisticsExport::pdf(const Table& table) {
    QString html =
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\"><tr>");
    for (const QString& header : table.headers)
        html += QStringLiteral("<th>") + header.toHtmlEscaped() + QStringLiteral("</th>");
    html += QStringLiteral("</tr>");
    for (const QStringList& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>") + cell.toHtmlEscaped() + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // At 96 dpi with no margins, the writer's width and height in device units give the document
    // its page size.
    writer.setResolution(96);
    QTextDocument document;
    document.setHtml(html);
    // A page size of its own: the grid continues on further pages, without page numbers.
    document.setPageSize(QSizeF(writer.width(), writer.height()));
    document.print(&writer);
    return bytes;
}

std::optional<QString> StatisticsExport::writeTable(const Table& table, const QString& baseName) {
    const std::optional<QString> dir = folder();
    if (!dir)
        return std::nullopt;
    const QByteArray bytes = pdf(table);
    // Empty PDF bytes count as a failure.
    if (bytes.isEmpty())
        return std::nullopt;
    // QTemporaryFile replaces XXXXXX with unique characters, so each export gets a new name that
    // still matches the baseName-*.pdf pattern used later.
    QTemporaryFile file(*dir + QLatin1Char('/') + baseName + QStringLiteral("-XXXXXX.pdf"));
    // The file must outlive this object, because its path is returned.
    file.setAutoRemove(false);
    // Success needs the file open, every byte written and a successful flush.
    if (file.open() && file.write(bytes) == bytes.size() && file.flush()) {
        const QString path = file.fileName();
        file.close();
        return path;
    }
    // A file is removed only if one was created, that is, if it has a name.
    if (!file.fileName().isEmpty())
        file.remove();
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> StatisticsExport::exportTable(Table table, QString baseName) {
    // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
    std::function<std::optional<QString>()> work = [table = std::move(table), baseName] {
        return writeTable(table, baseName);
    };
    // The PDF is rendered and written on the pool; the coroutine resumes with the result.
    auto writing = PooledWork::run<std::optional<QString>>(std::move(work));
    const std::optional<QString> path = co_await std::move(writing);
    if (!path) {
        qCDebug(lcAnalytics).noquote() << QStringLiteral("Export of ") + baseName + QStringLiteral(" failed");
        ShowToast::showToast(StatisticsTexts::exportFailed.text(nullptr));
        co_return std::nullopt;
    }
    // Earlier exports of the same list make way for the new one.
    const QFileInfoList earlier =
        QDir(QFileInfo(*path).absolutePath())
            .entryInfoList({baseName + QStringLiteral("-*.pdf")}, QDir::Files | QDir::System);
    // Only the new file and symbolic links are spared; every other matching file is deleted.
    for (const QFileInfo& info : earlier)
        if (info.absoluteFilePath() != QFileInfo(*path).absoluteFilePath() && !info.isSymLink())
            QFile::remove(info.absoluteFilePath());
    // A test opener, when set, takes the place of the system's file handler.
    if (opener())
        opener()(*path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(*path));
    co_return path;
}

QCoro::Task<std::optional<QString>> StatisticsExport::exportList(List list,
                                                                 const AnalyticsProvider& analytics) {
    // A list with nothing to export returns nullopt without a toast.
    if (!canExport(list, analytics))
        co_return std::nullopt;
    // A default-constructed table stays empty if no case matches.
    Table table;
    switch (list) {
    case List::TotalUsers:
        table = totalUsers(analytics);
        break;
    case List::LoggedInUsers:
        table = loggedInUsers(analytics);
        break;
    case List::NonLoggedInUsers:
        table = nonLoggedInUsers(analytics);
        break;
    }
    auto exporting = exportTable(std::move(table), baseName(list));
    const std::optional<QString> path = co_await std::move(exporting);
    if (path)
        qCDebug(lcAnalytics) << "Done";
    co_return path;
}

void StatisticsExport::setOpenerForTesting(std::function<void(const QString& path)> open) {
    // Passing an empty function restores opening through the system handler.
    opener() = std::move(open);
}
