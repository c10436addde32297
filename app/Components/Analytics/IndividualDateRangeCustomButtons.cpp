/*
 * The range row of the per-student screen. tapped reads the student id through the callback at the
 * moment of the tap; an empty id shows a toast and returns false, so the selection stays. event()
 * hands the selected label to the AnalyticsProvider once, on the first ParentChange or Show that
 * can reach the providers.
 */
#include "IndividualDateRangeCustomButtons.h"

#include "Components/ShowToast.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/Providers.h"
#include "Utils/Logging.h"

#include <QEvent>

IndividualDateRangeCustomButtons::IndividualDateRangeCustomButtons(bool desktopSizing,
                                                                   std::function<QString()> studentId,
                                                                   QWidget* parent)
    : RangeButtonRow(desktopSizing, parent), m_studentId(std::move(studentId)) {
    setObjectName(QStringLiteral("IndividualDateRangeCustomButtons"));
}

bool IndividualDateRangeCustomButtons::event(QEvent* event) {
    // The holder is reachable once the row lies in the frame: tell it the first label then.
    if (!m_announced && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)) {
        if (Providers* providers = Providers::of(this)) {
            // The flag is set only once providers are found, so later ParentChange or Show events
            // keep trying until one succeeds.
            m_announced = true;
            // value() returns an empty string if the index is outside the labels.
            providers->get<AnalyticsProvider>()->setIndividualDateRangeValue(labels().value(selectedIndex()));
        }
    }
    return RangeButtonRow::event(event);
}

bool IndividualDateRangeCustomButtons::tapped(int, const QString& label) {
    // A missing callback counts as an empty id.
    const QString studentId = m_studentId ? m_studentId() : QString();
    if (studentId.isEmpty()) {
        ShowToast::showToast(QStringLiteral("Enter Student ID"));
        return false;
    }
    // Without providers, the tap still selects its button and returns true, but nothing is
    // reloaded.
    if (Providers* providers = Providers::of(this))
        providers->get<AnalyticsProvider>()->setIndividualSelectDateRangeValue(studentId, label);
    qCDebug(lcAnalytics).noquote() << label;
    return true;
}
