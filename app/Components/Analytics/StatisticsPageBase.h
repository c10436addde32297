#pragma once

#include "Components/ThemedPage.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"

#include <QPointer>

// What every statistics screen shares: a page in the theme's colours that, once it lies in the
// frame, follows the statistics and the home state and is rebuilt whenever either notifies (and
// when the theme changes).
class StatisticsPageBase : public ThemedPage {
    Q_OBJECT
public:
    explicit StatisticsPageBase(QWidget* parent = nullptr) : ThemedPage(parent) {}

    AnalyticsProvider* analytics() const { return m_analytics; }
    HomeProvider* home() const { return m_home; }

protected:
    // Once the page can reach its holders.
    virtual void attached() {}
    virtual void rebuild() {}
    bool event(QEvent* event) override;
    void themeChanged() override { rebuild(); }
    Providers* providers() const { return m_providers; }

private:
    void attach();

    QPointer<Providers> m_providers;
    QPointer<AnalyticsProvider> m_analytics;
    QPointer<HomeProvider> m_home;
};
