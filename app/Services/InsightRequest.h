#pragma once

#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "Outcome.h"
#include "Utils/Logging.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <utility>

// What the backend's insight requests share: a POST of a JSON body to a path under the API root,
// without the key pair, and an answer read into a record. The debug lines name the status and the
// length of the answer, never its content (user ids and e-mail addresses).
class InsightRequest {
public:
    // A status other than 200 is a refusal, named by `rejectedMessage` when given.
    template <class Record, class Read>
    static QCoro::Task<Outcome<Record>> post(QString tag, QString path, Model::Json body, Read read,
                                             QString rejectedMessage = QString()) {
        try {
            const BackendReply reply =
                co_await BackendFrame::send("POST", BackendFrame::apiUrl(path), BackendFrame::jsonHeaders(),
                                            QByteArray::fromStdString(body.dump()));
            qCDebug(lcAnalytics).noquote()
                << tag + QStringLiteral(": status ") + QString::number(reply.status) + QStringLiteral(", ") +
                       QString::number(reply.body.size()) + QStringLiteral(" bytes");
            if (reply.status != 200)
                co_return Outcome<Record>::rejected(reply.status, rejectedMessage);
            co_return read(Model::AnswerParser::parse(BackendFrame::text(reply.body)));
        } catch (const std::exception& error) {
            const QString description = BackendFrame::describe(error);
            qCDebug(lcAnalytics).noquote() << tag + QStringLiteral(" exception: ") + description;
            co_return Outcome<Record>::failed(description);
        }
    }
};
