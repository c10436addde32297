/*
 * Reads the describing annotations of one owner whose curation category equals a list title, and
 * asks the backend to delete a list by user and title. Both requests treat only 200 as success:
 * any other status is logged and returned as a rejection, and any exception is logged and returned
 * as a failure with its description. The read encodes the title and ids as query values; the
 * deletion encodes them as path segments.
 */
#include "SelectedReadingListServices.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

using Entries = std::vector<Model::SelectedReadingListModel>;

QCoro::Task<Outcome<Entries>> SelectedReadingListServices::getReadingListData(QString title, KeyPair keys,
                                                                              QString ownerId) {
    try {
        // The filter matches the category exactly ("eq"), so only annotations carrying this very
        // title come back.
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("annotations?") + keys.query() + QStringLiteral("&owner_id=") +
                       BackendFrame::encodeQueryValue(ownerId) +
                       QStringLiteral("&motivation=describing&property[0][property]=curation:category"
                                      "&property[0][type]=eq&property[0][text]=") +
                       BackendFrame::encodeQueryValue(title)));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of get comment item service ") + QString::number(reply.status);
            co_return Outcome<Entries>::rejected(reply.status);
        }
        // A body the model cannot read throws here and is caught below as a failure.
        co_return Model::readingListModelFromJson(BackendFrame::text(reply.body));
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("SelectedUserReadingListService exception ") +
                                            description;
        co_return Outcome<Entries>::failed(description);
    }
}

QCoro::Task<Outcome<BackendReply>> SelectedReadingListServices::deleteReadingListData(QString title,
                                                                                      QString userId) {
    try {
        // The deletion is keyed by the user id and title in the path alone; no key pair goes with
        // it.
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("delete-reading-list/") + BackendFrame::encodePathSegment(userId) +
                       QStringLiteral("/literal/") + BackendFrame::encodePathSegment(title)));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of get comment item service ") + QString::number(reply.status);
            co_return Outcome<BackendReply>::rejected(reply.status);
        }
        // Only a clipped part of the body is logged.
        qCDebug(lcBackend).noquote() << QStringLiteral("delete reading list: ") +
                                            BackendFrame::clip(reply.body);
        co_return reply;
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("SelectedUserReadingListService exception ") +
                                            description;
        co_return Outcome<BackendReply>::failed(description);
    }
}
