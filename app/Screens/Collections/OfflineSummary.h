#pragma once

#include "Components/SizedWidget.h"
#include "Model/Stored/SummaryInfo.h"

#include <memory>

class QToolButton;

// The compact tile of a stored summary: as on the desktop, with a bordered cover and the title
// and description as stored. A tap opens the summary view; the delete control removes the summary.
class OfflineSummary : public SizedWidget {
    Q_OBJECT
public:
    explicit OfflineSummary(std::shared_ptr<const SummaryInfo> summary, QWidget* parent = nullptr);

    const SummaryInfo& summary() const { return *m_summary; }
    QToolButton* deleteButton() const { return m_delete; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<const SummaryInfo> m_summary;
    QToolButton* m_delete;
};
