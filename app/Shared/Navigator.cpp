/*
 * Keeps a stack of entries, each a route's settings with a guarded page pointer, and shows only
 * the top page through a QStackedLayout. Named pushes go through build, where the resolver picks
 * both the builder and the settings the entry carries, with a placeholder page as the last resort.
 * Each push variant reparents the page, reshapes the stack, shows the top page and emits changed.
 * The static helpers find a navigator by walking up the parents of a widget.
 */
#include "Navigator.h"

#include "PlaceholderPage.h"

#include <QStackedLayout>

namespace {
constexpr const char* kRootProperty = "_tdlRootNavigator";
}

Navigator::Navigator(Resolver resolver, QWidget* parent)
    : QWidget(parent), m_resolver(std::move(resolver)), m_layout(new QStackedLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setStackingMode(QStackedLayout::StackOne);
}

Navigator::~Navigator() = default;

Navigator::Resolver
Navigator::tableWithFallback(std::function<QList<QPair<QString, RouteBuilder>>()> table,
                             std::function<RouteBuilder(const RouteSettings&)> generator) {
    return [table = std::move(table), generator = std::move(generator)](
               const RouteSettings& settings, RouteSettings& carried) -> RouteBuilder {
        // The table is read anew on each lookup, as it is built anew when read.
        for (const auto& [name, builder] : table()) {
            if (name == settings.name) {
                // A table hit carries the asked name and arguments, so withName can match the
                // entry later.
                carried = settings;
                return builder;
            }
        }
        // A generated route carries empty settings, so withName never matches it.
        carried = {};
        return generator(settings);
    };
}

Navigator::Resolver Navigator::generatorOnly(std::function<RouteBuilder(const RouteSettings&)> generator) {
    return [generator = std::move(generator)](const RouteSettings& settings, RouteSettings& carried) {
        carried = settings;
        return generator(settings);
    };
}

Navigator* Navigator::of(const QWidget* context, bool root) {
    Navigator* found = nullptr;
    // The walk starts at context itself; with root true it runs to the top window and keeps the
    // outermost navigator.
    for (QWidget* w = const_cast<QWidget*>(context); w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(w)) {
            found = nav;
            if (!root)
                return nav;
        }
    }
    return found;
}

QWidget* Navigator::buildScreen(const QString& name, const QVariant& arguments) const {
    RouteSettings carried;
    return build(name, arguments, carried);
}

Navigator* Navigator::ofTopRoute(const QWidget* context) {
    Navigator* navigator = Navigator::of(context);
    const QWidget* page = context;
    // Climbs to the navigator's direct child, which is the page holding context; if context is the
    // navigator itself, the climb runs off the top, page ends null and null is returned.
    while (page && page->parentWidget() != navigator)
        page = page->parentWidget();
    return navigator && page && navigator->currentPage() == page ? navigator : nullptr;
}

void Navigator::replaceRouteOf(QWidget* context, QWidget* screen) {
    // No navigator takes the screen when context's route is no longer on top, so the screen is
    // deleted here.
    if (Navigator* navigator = ofTopRoute(context))
        navigator->pushReplacement(screen, {});
    else
        delete screen;
}

void Navigator::replaceRouteOf(QWidget* context, const QString& name) {
    if (Navigator* navigator = ofTopRoute(context))
        navigator->pushReplacement(navigator->buildScreen(name), {});
}

QWidget* Navigator::build(const QString& name, const QVariant& arguments, RouteSettings& carried) const {
    const RouteSettings asked{name, arguments};
    // A null resolver or an empty builder ends in the placeholder page for the name, and the entry
    // then carries the asked settings.
    RouteBuilder builder = m_resolver ? m_resolver(asked, carried) : RouteBuilder{};
    if (!builder) {
        carried = asked;
        builder = placeholder(name);
    }
    return builder(asked);
}

void Navigator::show(QWidget* page) {
    // A page that is already in the layout, such as one uncovered again, is only made current.
    if (m_layout->indexOf(page) < 0)
        m_layout->addWidget(page);
    m_layout->setCurrentWidget(page);
}

void Navigator::push(QWidget* page, const RouteSettings& settings) {
    page->setParent(this);
    m_entries.push_back({settings, page});
    show(page);
    Q_EMIT changed();
}

void Navigator::pushNamed(const QString& name, const QVariant& arguments) {
    RouteSettings carried;
    QWidget* page = build(name, arguments, carried);
    push(page, carried);
}

void Navigator::removeTop() {
    // Copied because pop_back destroys the element; a page deleted elsewhere leaves a null
    // QPointer, and then only the entry goes.
    Entry top = m_entries.back();
    m_entries.pop_back();
    if (top.page) {
        m_layout->removeWidget(top.page);
        top.page->hide();
        // deleteLater keeps the page alive until control returns to the event loop, so a pop
        // started by the page's own button does not destroy it in the middle of that handler.
        top.page->deleteLater();
    }
}

void Navigator::pushReplacement(QWidget* page, const RouteSettings& settings) {
    page->setParent(this);
    if (!m_entries.empty())
        removeTop();
    m_entries.push_back({settings, page});
    show(page);
    Q_EMIT changed();
}

void Navigator::pushReplacementNamed(const QString& name, const QVariant& arguments) {
    RouteSettings carried;
    QWidget* page = build(name, arguments, carried);
    pushReplacement(page, carried);
}

void Navigator::pushAndRemoveUntil(QWidget* page, const RouteSettings& settings,
                                   const std::function<bool(const RouteSettings&)>& predicate) {
    page->setParent(this);
    // Unlike popUntil, this can empty the stack: if the predicate never holds, every route goes
    // before page is pushed.
    while (!m_entries.empty() && !predicate(m_entries.back().settings))
        removeTop();
    m_entries.push_back({settings, page});
    show(page);
    Q_EMIT changed();
}

void Navigator::pushNamedAndRemoveUntil(const QString& name,
                                        const std::function<bool(const RouteSettings&)>& predicate,
                                        const QVariant& arguments) {
    RouteSettings carried;
    QWidget* page = build(name, arguments, carried);
    pushAndRemoveUntil(page, carried, predicate);
}

bool Navigator::canPop() const {
    return m_entries.size() > 1;
}

bool Navigator::pop() {
    if (!canPop())
        return false;
    removeTop();
    show(m_entries.back().page);
    Q_EMIT changed();
    return true;
}

void Navigator::popUntil(const std::function<bool(const RouteSettings&)>& predicate) {
    bool removed = false;
    while (canPop() && !predicate(m_entries.back().settings)) {
        removeTop();
        removed = true;
    }
    // changed is emitted only when a route was removed, so a predicate that already holds on the
    // top route emits nothing.
    if (removed) {
        show(m_entries.back().page);
        Q_EMIT changed();
    }
}

int Navigator::depth() const {
    return int(m_entries.size());
}

QList<RouteSettings> Navigator::routes() const {
    QList<RouteSettings> list;
    for (const Entry& e : m_entries)
        list.append(e.settings);
    return list;
}

QWidget* Navigator::currentPage() const {
    return m_entries.empty() ? nullptr : m_entries.back().page.data();
}

QWidget* Navigator::pageAt(int index) const {
    return index >= 0 && index < int(m_entries.size()) ? m_entries[std::size_t(index)].page.data() : nullptr;
}

RouteBuilder Navigator::placeholder(const QString& screenName) {
    return [screenName](const RouteSettings&) -> QWidget* { return new PlaceholderPage(screenName); };
}

std::function<bool(const RouteSettings&)> withName(const QString& name) {
    return [name](const RouteSettings& settings) { return settings.name == name; };
}
