#pragma once

#include "BackendDouble.h"

#include <QMap>

#include <functional>
#include <optional>

// The backend double's table of routes: a method and a path pattern below "/api/", each with its
// handler. A pattern's segments are literal, or "{name}" for any one segment, which the handler
// receives decoded under that name. A route that needs the key pair answers 403 itself when the
// request's pair is unknown, so its handler always has the signed-in user.
class BackendRoutes {
public:
    enum class Access { Open, KeyPair };

    struct Call {
        BackendDouble& backend;
        const RecordedRequest& request;
        QMap<QString, QString> params;
        BackendDouble::User* user = nullptr; // set for routes that need the key pair

        QString param(const QString& name) const { return params.value(name); }
    };
    using Handler = std::function<DoubleAnswer(const Call& call)>;

    explicit BackendRoutes(BackendDouble& backend) : m_backend(backend) {}

    // A route added again for the same method and pattern replaces the earlier one.
    void add(const QByteArray& method, const QString& pattern, Handler handler, Access access = Access::Open);
    // The answer of the route that matches the request's method and segments (below "/api/").
    std::optional<DoubleAnswer> answer(const RecordedRequest& request, const QStringList& segments) const;

private:
    struct Route {
        QByteArray method;
        QStringList pattern;
        Handler handler;
        Access access;
    };
    static std::optional<QMap<QString, QString>> match(const QStringList& pattern,
                                                       const QStringList& segments);

    BackendDouble& m_backend;
    QList<Route> m_routes;
};
