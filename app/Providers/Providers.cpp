/*
 * Keeps the frame's state holders in one slot per declaration, filled lazily by lookup() from each
 * declaration's factory and deleted in reverse declaration order by the destructor. find() only
 * reads a slot, so existing() never creates anything. The instance tags itself, and any scope
 * passed to attach(), with a dynamic property that of() finds by walking up the parent chain.
 * end() sets the ending flag and drains the store's pending work, and the destructor calls it
 * before any holder is deleted.
 */
#include "Providers.h"

#include "AnalyticsProvider.h"
#include "ConnectivityProvider.h"
#include "DarkThemeProvider.h"
#include "DownloadItemProvider.h"
#include "FavoriteItemProvider.h"
#include "HomeProvider.h"
#include "LoginProvider.h"
#include "RatingsProvider.h"
#include "ReadingListProvider.h"
#include "RecommendationProvider.h"
#include "SearchItemProvider.h"
#include "SessionDurationProvider.h"
#include "StorePump.h"
#include "SummaryProvider.h"
#include "TopPicksProvider.h"
#include "UserDataProvider.h"

#include <QVariant>

#include <stdexcept>

namespace {
constexpr const char* kScopeProperty = "_tdlProviders";

// Pairs T's type with its name and a factory that builds T with the Providers as its Qt parent.
template <class T> Providers::Declaration declare(const char* name) {
    return {std::type_index(typeid(T)), name, [](Providers* owner) -> QObject* { return new T(owner); }};
}
} // namespace

// The slot vector is sized from the static list, so slot indices in lookup() and find() line up
// with declarations().
Providers::Providers(QObject* parent) : QObject(parent), m_holders(declarations().size(), nullptr) {
    // The holders await the store's file work on this thread's event loop.
    StorePump::install();
    // Work that holds the holders themselves (the start-up flows) finds them from here too.
    attach(this);
}

Providers::~Providers() {
    end();
    // Holders go in the reverse order of their creation's declarations.
    for (auto it = m_holders.rbegin(); it != m_holders.rend(); ++it)
        delete *it;
    m_holders.clear();
}

void Providers::end() {
    m_ending = true;
    StorePump::finishPendingWork();
}

// A function-local static built on the first call; its order fixes the slot indices and, reversed,
// the deletion order.
const std::vector<Providers::Declaration>& Providers::declarations() {
    static const std::vector<Declaration> list = {
        declare<HomeProvider>("HomeProvider"),
        declare<DarkThemeProvider>("DarkThemeProvider"),
        declare<LoginProvider>("LoginProvider"),
        declare<TopPicksProvider>("TopPicksProvider"),
        declare<RecommendationProvider>("RecommendationProvider"),
        declare<SearchItemProvider>("SearchItemProvider"),
        declare<UserDataProvider>("UserDataProvider"),
        declare<FavoriteItemProvider>("FavoriteItemProvider"),
        declare<RatingsProvider>("RatingsProvider"),
        declare<DownloadItemProvider>("DownloadItemProvider"),
        declare<ReadingListProvider>("ReadingListProvider"),
        declare<ConnectivityProvider>("ConnectivityProvider"),
        declare<AnalyticsProvider>("AnalyticsProvider"),
        declare<SessionDurationProvider>("SessionDurationProvider"),
        declare<SummaryProvider>("SummaryProvider"),
    };
    return list;
}

QObject* Providers::find(std::type_index type) const {
    const auto& list = declarations();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].type == type)
            return m_holders[i];
    return nullptr;
}

QObject* Providers::lookup(std::type_index type) {
    const auto& list = declarations();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].type != type)
            continue;
        // A null slot means not created yet, so holderCreated fires only once per holder.
        if (!m_holders[i]) {
            m_holders[i] = list[i].create(this);
            Q_EMIT holderCreated(list[i].name);
        }
        return m_holders[i];
    }
    // Asking for an undeclared type is reported as an exception rather than as a null holder.
    throw std::logic_error("Providers: no holder of this type is declared");
}

int Providers::createdCount() const {
    int count = 0;
    for (QObject* holder : m_holders)
        count += holder ? 1 : 0;
    return count;
}

void Providers::attach(QObject* scope) {
    scope->setProperty(kScopeProperty, QVariant::fromValue<QObject*>(this));
}

Providers* Providers::of(const QObject* context) {
    // The nearest object carrying the property wins, so an inner attach() overrides an outer one;
    // qobject_cast gives null if the stored object is not a Providers.
    for (const QObject* o = context; o; o = o->parent()) {
        const QVariant v = o->property(kScopeProperty);
        if (v.isValid())
            return qobject_cast<Providers*>(v.value<QObject*>());
    }
    return nullptr;
}
