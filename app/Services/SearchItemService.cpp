/*
 * Runs a catalogue search for one page and returns the parsed items with the match count read from
 * a response header. Network errors and statuses other than 200 are handled first. The body is
 * then parsed on the current thread, or in the thread pool when it is larger than 256 KiB. An
 * exception from either stage is logged and returned as a failure carrying its description.
 * getSearchedItem runs the same search and drops the count.
 */
#include "SearchItemService.h"

#include "BackendFrame.h"
#include "PooledWork.h"
#include "Utils/Logging.h"

using Items = std::vector<Model::SearchItemModel>;

namespace {
constexpr qsizetype kPooledAnswerBytes = 256 * 1024;

// The count of every match: a whole number not below zero, or nothing.
std::optional<qint64> totalOf(const BackendReply& reply) {
    // When the header appears more than once, the last line counts. For example, " 42 " trims to
    // 42, while "-1" or "abc" gives nothing.
    const QList<QByteArray> lines = reply.headerLines("omeka-s-total-results");
    if (lines.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 total = lines.last().trimmed().toLongLong(&ok);
    if (!ok || total < 0)
        return std::nullopt;
    return total;
}
} // namespace

QCoro::Task<Outcome<Items>> SearchItemService::getSearchedItem(QString type, int perPage, QString text,
                                                               KeyPair keys, int page) {
    Outcome<Page> answer = co_await getSearchedPage(type, perPage, text, keys, page);
    // Passes the rejection or failure on unchanged.
    if (!answer)
        co_return Outcome<Items>::failureOf(answer);
    co_return std::move(answer->items);
}

QCoro::Task<Outcome<SearchItemService::Page>>
SearchItemService::getSearchedPage(QString type, int perPage, QString text, KeyPair keys, int page) {
    QByteArray body;
    std::optional<qint64> total;
    try {
        QString query = QStringLiteral("items?") + keys.query() + QStringLiteral("&index=1&search=") +
                        BackendFrame::encodeQueryValue(text) + QStringLiteral("&page=") +
                        QString::number(page) + QStringLiteral("&per_page=") + QString::number(perPage);
        // Any type other than "all" adds a publication-type filter, and every value but "article"
        // filters on "book".
        if (type != QLatin1String("all"))
            query += QStringLiteral("&property[0][joiner]=and&property[0][property]=tamsel:publicationType"
                                    "&property[0][type]=eq&property[0][text]=") +
                     (type == QLatin1String("article") ? QStringLiteral("article") : QStringLiteral("book"));
        const BackendReply reply = co_await BackendFrame::send("GET", BackendFrame::apiUrl(query));
        if (reply.status != 200) {
            qCDebug(lcBackend).noquote() << QStringLiteral("server breaks ") + QString::number(reply.status);
            co_return Outcome<Page>::rejected(reply.status);
        }
        body = reply.body;
        total = totalOf(reply);
    } catch (const std::exception& error) {
        const QString description = BackendFrame::describe(error);
        qCDebug(lcBackend).noquote() << QStringLiteral("searchItemService exception ") + description;
        co_return Outcome<Page>::failed(description);
    }
    // A long answer (a page of hundreds of items) is read in the thread pool.
    const std::function<Items()> read = [body] {
        // The lambda owns its own copy of the body, so the body stays valid while the work runs in
        // the pool.
        return Model::searchItemModelFromJson(BackendFrame::text(body));
    };
    // The exception is kept rather than handled inside each branch, so both paths share one
    // logging and failure step.
    std::exception_ptr failure;
    Items list;
    // For example, a 300 KiB page is parsed in the pool and a 100 KiB page on the current thread.
    if (body.size() > kPooledAnswerBytes) {
        auto pooled = PooledWork::run<Items>(read);
        try {
            list = co_await std::move(pooled);
        } catch (...) {
            failure = std::current_exception();
        }
    } else {
        try {
            list = read();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        QString description;
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            description = BackendFrame::describe(error);
        }
        qCDebug(lcBackend).noquote() << QStringLiteral("searchItemService exception ") + description;
        co_return Outcome<Page>::failed(description);
    }
    co_return Page{std::move(list), total};
}
