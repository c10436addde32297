/*
 * Fetches the users of a group by user id. It parses the body into an e-mail list and takes the
 * total count from a response header, returning both together with the count optional. Non-200
 * answers are rejected with their status, any exception becomes a failure, and all lines go to the
 * analytics category.
 */
#include "GroupUsersEmailServices.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Utils/Logging.h"

namespace {
const QString tag = QStringLiteral("GroupUsersEmailServices");

// The count of the last header of that name, whatever its case; "0" without one.
std::optional<qint64> totalOf(const BackendReply& reply) {
    // When the header repeats, the last line counts.
    const QList<QByteArray> lines = reply.headerLines("omeka-s-total-results");
    const QByteArray text = lines.isEmpty() ? QByteArrayLiteral("0") : lines.last().trimmed();
    bool ok = false;
    // Parsing fails on an empty value or trailing text. Example: " 12 " gives 12 after trimming,
    // "12abc" gives nothing.
    const qint64 total = text.toLongLong(&ok);
    if (!ok) {
        qCDebug(lcAnalytics).noquote()
            << tag + QStringLiteral(" exception: the user count is not a whole number");
        return std::nullopt;
    }
    return total;
}
} // namespace

QCoro::Task<Outcome<GroupUsersEmailServices::GroupUsers>>
GroupUsersEmailServices::getGroupUsersServices(QString userId) {
    try {
        const BackendReply reply =
            co_await BackendFrame::send("GET", BackendFrame::apiUrl(QStringLiteral("groups-user-count/") +
                                                                    BackendFrame::encodePathSegment(userId)));
        qCDebug(lcAnalytics).noquote() << QStringLiteral("Response status code of ") + tag +
                                              QStringLiteral(": ") + QString::number(reply.status);
        if (reply.status != 200) {
            qCDebug(lcAnalytics).noquote()
                << QStringLiteral("status code of ") + tag + QLatin1Char(' ') + QString::number(reply.status);
            co_return Outcome<GroupUsers>::rejected(reply.status);
        }
        // The body is parsed before the header is read, so a parse failure throws and discards the
        // count as well.
        GroupUsers answer{
            Model::EmailListModel::fromJson(Model::AnswerParser::parse(BackendFrame::text(reply.body))),
            totalOf(reply)};
        co_return answer;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcAnalytics).noquote() << tag + QStringLiteral(" exception: ") + description;
        co_return Outcome<GroupUsers>::failed(description);
    }
}
