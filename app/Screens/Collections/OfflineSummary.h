#pragma once

#include "Shared/Collections/OfflineSummaryDesktop.h"

// The compact tile of a stored summary: the desktop tile with a bordered cover, "5" and the title
// and description as stored; the same delete and the same summary view.
class OfflineSummary : public OfflineSummaryDesktop {
    Q_OBJECT
public:
    explicit OfflineSummary(std::shared_ptr<const SummaryInfo> summary, QWidget* parent = nullptr)
        : OfflineSummaryDesktop(std::move(summary), true, parent) {}
};
