/*
 * Requests one page of the user's downloads, 25 per page with the newest first, and parses the
 * body into download models. A non-200 status becomes a rejection, and any throw, from the
 * transfer or the model parser, becomes a failure.
 */
#include "DownloadItemService.h"

#include "BackendFrame.h"
#include "Utils/Logging.h"

using Downloads = std::vector<Model::DownloadDataModel>;

QCoro::Task<Outcome<Downloads>> DownloadItemService::getDownloadedItems(KeyPair keys, int page,
                                                                        QString userId) {
    try {
        // Only userId is encoded here; page is a number and keys.query() is inserted as it stands.
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(
                       QStringLiteral("downloads?") + keys.query() + QStringLiteral("&owner_id=") +
                       BackendFrame::encodeQueryValue(userId) + QStringLiteral("&per_page=25&page=") +
                       QString::number(page) + QStringLiteral("&sort_by=created&sort_order=desc")));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("status code of DownloadItemService ") + QString::number(reply.status);
            co_return Outcome<Downloads>::rejected(reply.status);
        }
        co_return Model::downloadDataModelFromJson(BackendFrame::text(reply.body));
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("DownloadItemService exception: ") + description;
        co_return Outcome<Downloads>::failed(description);
    }
}
