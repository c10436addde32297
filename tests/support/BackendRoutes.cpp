/*
 * Keeps the route table and answers requests from it. add stores or replaces a route. answer picks
 * the first route in table order whose method and segment pattern fit, looks up the key-pair user
 * when the route needs one, and calls the handler.
 */
#include "BackendRoutes.h"

#include "BackendDouble.h"

void BackendRoutes::add(const QByteArray& method, const QString& pattern, Handler handler, Access access) {
    // The pattern is split on '/', so "items/{id}" becomes ["items", "{id}"]. A route with the
    // same text is then found by list equality.
    Route route{method, pattern.split(QLatin1Char('/')), std::move(handler), access};
    for (Route& existing : m_routes) {
        if (existing.method == route.method && existing.pattern == route.pattern) {
            // A replacement keeps the old route's place in the table, so the order in which routes
            // are matched does not change.
            existing = std::move(route);
            return;
        }
    }
    m_routes.append(std::move(route));
}

std::optional<QMap<QString, QString>> BackendRoutes::match(const QStringList& pattern,
                                                           const QStringList& segments) {
    // The segment counts must be equal, so "items/{id}" matches neither ["items"] nor ["items",
    // "3", "x"].
    if (pattern.size() != segments.size())
        return std::nullopt;
    QMap<QString, QString> params;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QString& part = pattern[i];
        // Example: "{id}" against the segment "3" stores id → "3". Segments arrive already
        // percent-decoded.
        if (part.startsWith(QLatin1Char('{')) && part.endsWith(QLatin1Char('}')))
            params.insert(part.mid(1, part.size() - 2), segments[i]);
        else if (part != segments[i])
            return std::nullopt;
    }
    return params;
}

std::optional<DoubleAnswer> BackendRoutes::answer(const RecordedRequest& request,
                                                  const QStringList& segments) const {
    for (const Route& route : m_routes) {
        if (route.method != request.method)
            continue;
        std::optional<QMap<QString, QString>> params = match(route.pattern, segments);
        if (!params)
            continue;
        Call call{m_backend, request, std::move(*params)};
        if (route.access == Access::KeyPair) {
            call.user = m_backend.userByKeys(request);
            // An unknown key pair gets a 403 here, and the handler is never called.
            if (!call.user)
                return BackendDouble::forbidden();
        }
        return route.handler(call);
    }
    // Nothing matched, so handle decides between 404 and 403.
    return std::nullopt;
}
