/*
 * The overview's range row. tapped stores the label through the AnalyticsProvider found by
 * Providers::of and returns true on every path, so a tap always selects its button.
 */
#include "DateRangeCustomButtons.h"

#include "Providers/AnalyticsProvider.h"
#include "Providers/Providers.h"
#include "Utils/Logging.h"

DateRangeCustomButtons::DateRangeCustomButtons(bool desktopSizing, QWidget* parent)
    : RangeButtonRow(desktopSizing, parent) {
    setObjectName(QStringLiteral("DateRangeCustomButtons"));
}

bool DateRangeCustomButtons::tapped(int, const QString& label) {
    Providers* providers = Providers::of(this);
    // With no providers reachable, the button is still selected, but nothing is stored.
    if (!providers)
        return true;
    auto* analytics = providers->get<AnalyticsProvider>();
    analytics->setSelectDateRangeValue(label);
    qCDebug(lcAnalytics).noquote() << analytics->currentDataRangeChoice();
    return true;
}
