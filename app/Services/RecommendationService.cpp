/*
 * Fetches a user's recommendations through a ten-minute file cache keyed by user and key identity.
 * It falls back to the catalogue's article list, cached under its own key, when the personal list
 * is unreadable, empty, refused or fails; the fallback turns its own failures into an empty list.
 * Each fetch reads the key's cache generation before sending and passes it to store, so an answer
 * that arrives after its key was removed or the cache was cleared is not written. recordActivity
 * is the exception to this pattern: it throws on a status other than 200 or on an answer that is
 * not a JSON object.
 */
#include "RecommendationService.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "Model/AnswerParser.h"
#include "ResponseCache.h"
#include "Utils/Logging.h"

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;

QCoro::Task<std::vector<Model::RecommendationModel>>
RecommendationService::getRecommendations(KeyPair keys, QString userId) {
    // The cache pointer goes by value into a static coroutine, so the request never reaches back
    // into this object after it suspends.
    return recommendations(cache, std::move(keys), std::move(userId));
}

QCoro::Task<std::vector<Model::RecommendationModel>>
RecommendationService::getFallbackRecommendations(KeyPair keys) {
    return fallback(cache, std::move(keys));
}

QCoro::Task<std::vector<Model::RecommendationModel>>
RecommendationService::recommendations(ResponseCache* cache, KeyPair keys, QString userId) {
    // The key keeps users and key identities apart: user "7" with identity "a" gives
    // "recommendations|7|a".
    const QString key = QStringLiteral("recommendations|") + userId + QLatin1Char('|') + keys.identity;
    if (std::optional<ResponseCache::Entry> entry = cache->lookupFresh(key)) {
        // A fresh entry that fails to parse is not fetched again. It leads straight to the
        // fallback on every call until it expires.
        bool readable = true;
        std::vector<Model::RecommendationModel> list;
        try {
            list = Model::recommendationsModelFromJson(BackendFrame::text(entry->bytes));
        } catch (const std::exception& error) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("RecommendationService: Error - ") + BackendFrame::describe(error);
            readable = false;
        }
        if (readable)
            co_return list;
        co_return co_await fallback(cache, keys);
    }
    try {
        // Taken before the request, so a remove or clear during the wait moves the generation on
        // and store refuses the stale answer.
        const quint64 started = cache->generation(key);
        const BackendReply reply = co_await BackendFrame::send(
            "GET",
            BackendFrame::apiUrl(QStringLiteral("api-student-recommendations/") +
                                 BackendFrame::encodePathSegment(userId) + QLatin1Char('?') + keys.query()));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("RecommendationService: Failed with status %1, body: %2")
                       .arg(reply.status)
                       .arg(BackendFrame::clip(reply.body));
        } else {
            Json answer = Model::AnswerParser::parse(BackendFrame::text(reply.body));
            if (!answer.is_object())
                throw BackendError(BackendError::Kind::Answer, QStringLiteral("answer is not a JSON object"));
            // A missing or null "data" counts as an empty list, which then ends in the fallback.
            Json data = answer.contains("data") ? std::move(answer["data"]) : Json(nullptr);
            if (data.is_null())
                data = Json::array();
            if (!data.is_array())
                throw BackendError(BackendError::Kind::Answer, QStringLiteral("\"data\" is not a list"));
            // Empty lists are neither cached nor returned, so the next call asks the backend
            // again.
            if (!data.empty()) {
                const std::string text = data.dump();
                std::vector<Model::RecommendationModel> list = Model::recommendationsModelFromJson(text);
                // Stored after parsing, so only a list the model could read is cached. The stored
                // text is the "data" array alone, which is what the cache-hit branch parses.
                cache->store(key, QByteArray::fromStdString(text), 600s, started); // only a list that reads
                co_return list;
            }
        }
    } catch (const std::exception& error) {
        // Timeouts and network failures differ only in their log line; all three paths end in the
        // fallback.
        const auto* backend = dynamic_cast<const BackendError*>(&error);
        if (backend && backend->kind() == BackendError::Kind::Timeout)
            qCDebug(lcBackend).noquote()
                << QStringLiteral("RecommendationService: Timeout - ") + backend->message();
        else if (BackendFrame::isNetworkFailure(error))
            qCDebug(lcBackend).noquote()
                << QStringLiteral("RecommendationService: Network error - ") + BackendFrame::describe(error);
        else
            qCDebug(lcBackend).noquote()
                << QStringLiteral("RecommendationService: Error - ") + BackendFrame::describe(error);
    }
    // Reached after a status other than 200, an empty list or any caught exception.
    co_return co_await fallback(cache, keys);
}

QCoro::Task<std::vector<Model::RecommendationModel>> RecommendationService::fallback(ResponseCache* cache,
                                                                                     KeyPair keys) {
    try {
        const QString key = QStringLiteral("fallback_recommendations|") + keys.identity;
        // Unlike the personal list, an unreadable cached fallback throws into the catch below and
        // ends in an empty list.
        if (std::optional<ResponseCache::Entry> entry = cache->lookupFresh(key))
            co_return Model::recommendationsModelFromJson(BackendFrame::text(entry->bytes));
        const quint64 started = cache->generation(key);
        const BackendReply reply = co_await BackendFrame::send(
            "GET", BackendFrame::apiUrl(QStringLiteral("items?") + keys.query() +
                                        QStringLiteral("&index=1&pubtype=articles")));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("RecommendationService: Fallback failed with status %1, body: %2")
                       .arg(reply.status)
                       .arg(BackendFrame::clip(reply.body));
            co_return {};
        }
        std::vector<Model::RecommendationModel> list =
            Model::recommendationsModelFromJson(BackendFrame::text(reply.body));
        // Here the whole answer body is cached, not a "data" field.
        cache->store(key, reply.body, 600s, started); // only an answer that reads
        co_return list;
    } catch (const std::exception& error) {
        qCDebug(lcBackend).noquote() << QStringLiteral("RecommendationService: Fallback error - ") +
                                            BackendFrame::describe(error);
    }
    co_return {};
}

QCoro::Task<Json> RecommendationService::recordActivity(QString userId, QString bookId, QString eventType,
                                                        std::optional<QString> searchTerm) {
    Json record;
    record["student_id"] = userId.toStdString();
    record["book_id"] = bookId.toStdString();
    // A missing search term goes out as an empty string, so the field is always present.
    record["search_term"] = searchTerm.value_or(QString()).toStdString();
    record["event_type"] = eventType.toStdString();
    const BackendReply reply =
        co_await BackendFrame::send("POST", BackendFrame::apiUrl(QStringLiteral("student-activities")),
                                    BackendFrame::jsonHeaders(), QByteArray::fromStdString(record.dump()));
    // Exceptions from send are not caught here and reach the caller.
    if (reply.status != 200)
        throw BackendError(BackendError::Kind::Status, QStringLiteral("Failed to record activity"));
    Json answer;
    try {
        answer = Model::AnswerParser::parse(BackendFrame::text(reply.body));
    } catch (const Model::ModelError&) {
        throw BackendError(BackendError::Kind::Answer, QStringLiteral("Failed to record activity"));
    }
    if (!answer.is_object())
        throw BackendError(BackendError::Kind::Answer, QStringLiteral("Failed to record activity"));
    co_return answer;
}
