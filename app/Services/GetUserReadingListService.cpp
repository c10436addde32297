#include "GetUserReadingListService.h"

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Providers/ReadingListProvider.h"
#include "Utils/Logging.h"

#include <QPointer>

QCoro::Task<std::optional<Model::GeUserReadingListModel>>
GetUserReadingListService::getUserReadingList(QObject* context, QString credential, QString identity) {
    QPointer<QObject> guard(context);
    try {
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(QStringLiteral("users/me?") +
                                        BackendFrame::keyPairQuery(identity, credential)));
        if (reply.status != 200)
            co_return std::nullopt;
        const Model::Json answer = Model::AnswerParser::parse(BackendFrame::text(reply.body));
        if (!answer.is_object())
            throw Model::ModelError("expected a JSON object at the top level");
        Model::GeUserReadingListModel model = Model::GeUserReadingListModel::fromJson(answer);
        if (auto* provider = BackendFrame::holder<ReadingListProvider>(guard))
            provider->_geUserReadingListModel = model;
        co_return model;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("GetUserReadingListService exception ") +
                                            BackendFrame::describe(error);
    }
    co_return std::nullopt;
}
