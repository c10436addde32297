/*
 * Connects a statistics page to its providers the first time it is reparented or shown. It then
 * rebuilds the page whenever either provider notifies or the language changes.
 */
#include "StatisticsPageBase.h"

#include <QEvent>

bool StatisticsPageBase::event(QEvent* event) {
    // Attaching is retried on each reparent or show while m_providers is null, so the connections
    // are made only once per holder.
    if (!m_providers && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        attach();
    // The texts a rebuild picks (a message, the open pane's) follow a change of language.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    return ThemedPage::event(event);
}

void StatisticsPageBase::attach() {
    Providers* providers = Providers::of(this);
    if (!providers)
        return;
    m_providers = providers;
    m_analytics = providers->get<AnalyticsProvider>();
    m_home = providers->get<HomeProvider>();
    connect(m_analytics, &AnalyticsProvider::notified, this, &StatisticsPageBase::rebuild);
    connect(m_home, &HomeProvider::notified, this, &StatisticsPageBase::rebuild);
    // attached runs before the first rebuild, so a subclass can set up with the holders in place.
    attached();
    rebuild();
}
