#pragma once

#include "Components/SizedWidget.h"

class QWidget;

// The body of the second reading-mode sample: the header, a placeholder page with back and
// forward arrows (no action) and the reading row.
class VerticalReadingModeIconComponents : public SizedWidget {
    Q_OBJECT
public:
    explicit VerticalReadingModeIconComponents(QWidget* parent = nullptr);

protected:
    void windowResized() override;

private:
    QWidget* m_page;
};
