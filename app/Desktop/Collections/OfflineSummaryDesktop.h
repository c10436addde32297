#pragma once

#include "Components/SizedWidget.h"
#include "Model/Stored/SummaryInfo.h"

#include <memory>

class CustomNetworkImage;
class ElidedLabel;
class QLabel;
class QToolButton;

// The tile of a stored summary: the cover beside the title, the rating with the delete control,
// the description and the author with the size. A tap opens the summary view over the offline
// bookshelf; the delete control removes the stored summary (by its id).
class OfflineSummaryDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit OfflineSummaryDesktop(std::shared_ptr<const SummaryInfo> summary, QWidget* parent = nullptr);

    const SummaryInfo& summary() const { return *m_summary; }
    QToolButton* deleteButton() const { return m_delete; }
    void tapDelete();

protected:
    void windowResized() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<const SummaryInfo> m_summary;
    CustomNetworkImage* m_cover;
    ElidedLabel* m_title;
    QLabel* m_star;
    QLabel* m_five;
    QToolButton* m_delete;
    ElidedLabel* m_description;
    QLabel* m_author;
    QLabel* m_size;
};
