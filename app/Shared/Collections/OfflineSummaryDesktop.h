#pragma once

#include "Components/BookTile.h"
#include "Model/Stored/SummaryInfo.h"

#include <memory>

class QToolButton;

// The tile of a stored summary: a tap opens the summary view over the offline bookshelf; the
// delete control removes the stored summary (by its id).
class OfflineSummaryDesktop : public BookTile {
    Q_OBJECT
public:
    explicit OfflineSummaryDesktop(std::shared_ptr<const SummaryInfo> summary, QWidget* parent = nullptr);

    const SummaryInfo& summary() const { return *m_summary; }
    QToolButton* deleteButton() const { return m_delete; }
    void tapDelete();

protected:
    // The compact look (OfflineSummary): bordered cover, the title as stored.
    OfflineSummaryDesktop(std::shared_ptr<const SummaryInfo> summary, bool compact, QWidget* parent);
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<const SummaryInfo> m_summary;
    QToolButton* m_delete;
};
