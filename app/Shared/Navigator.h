#pragma once

#include "RouteSettings.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QStackedLayout;

// A stack of page routes shown one at a time. The root navigator covers the window; each tab of
// the main shell has one of its own. Screens find theirs with Navigator::of(widget).
class Navigator : public QWidget {
    Q_OBJECT
public:
    // Resolves a route name into a builder; an empty builder means "not known here".
    using Resolver = std::function<RouteBuilder(const RouteSettings& settings, RouteSettings& carried)>;

    explicit Navigator(Resolver resolver, QWidget* parent = nullptr);
    ~Navigator() override;

    // Resolver over a name table with a fallback generator that never fails: a name in the table
    // is built from the table and carries its name and arguments; any other name goes to the
    // generator, whose route carries neither.
    static Resolver tableWithFallback(std::function<QList<QPair<QString, RouteBuilder>>()> table,
                                      std::function<RouteBuilder(const RouteSettings&)> generator);
    // Resolver where every name goes to one generator and keeps its name and arguments.
    static Resolver generatorOnly(std::function<RouteBuilder(const RouteSettings&)> generator);

    // The nearest navigator around context (the root one when root is true).
    static Navigator* of(const QWidget* context, bool root = false);

    // The navigator that holds context, when the route holding it is still that navigator's top
    // one; null once that route was popped, replaced or covered by another.
    static Navigator* ofTopRoute(const QWidget* context);
    // A new screen of the named route, built as pushNamed would build it, for a move that makes
    // a route of its own for it (such a route carries no name).
    QWidget* buildScreen(const QString& name, const QVariant& arguments = {}) const;
    // Replaces the route that holds context, in its navigator, with a new route to the screen
    // (or to a new screen of the named route, built by that navigator); the routes below stay.
    // When that route is no longer its navigator's top one (replaced or popped meanwhile),
    // nothing moves.
    static void replaceRouteOf(QWidget* context, QWidget* screen);
    static void replaceRouteOf(QWidget* context, const QString& name);

    void push(QWidget* page, const RouteSettings& settings = {});
    void pushNamed(const QString& name, const QVariant& arguments = {});
    void pushReplacement(QWidget* page, const RouteSettings& settings = {});
    void pushReplacementNamed(const QString& name, const QVariant& arguments = {});
    // Removes routes from the top while predicate(route) is false, then pushes page.
    void pushAndRemoveUntil(QWidget* page, const RouteSettings& settings,
                            const std::function<bool(const RouteSettings&)>& predicate);
    void pushNamedAndRemoveUntil(const QString& name,
                                 const std::function<bool(const RouteSettings&)>& predicate,
                                 const QVariant& arguments = {});
    bool canPop() const;
    // Removes the top route; the last route of a navigator is never removed.
    bool pop();
    void popUntil(const std::function<bool(const RouteSettings&)>& predicate);

    int depth() const;
    QList<RouteSettings> routes() const;
    QWidget* currentPage() const;
    QWidget* pageAt(int index) const;

    // A widget made for an unknown or not yet present screen; used by the tables.
    static RouteBuilder placeholder(const QString& screenName);

Q_SIGNALS:
    void changed();

private:
    struct Entry {
        RouteSettings settings;
        QPointer<QWidget> page;
    };
    QWidget* build(const QString& name, const QVariant& arguments, RouteSettings& carried) const;
    void show(QWidget* page);
    void removeTop();

    Resolver m_resolver;
    QStackedLayout* m_layout;
    std::vector<Entry> m_entries;
};

// Predicate for popUntil / pushAndRemoveUntil that keeps only routes with the given name.
std::function<bool(const RouteSettings&)> withName(const QString& name);
