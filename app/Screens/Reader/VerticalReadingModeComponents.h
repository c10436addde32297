#pragma once

#include "Components/SizedWidget.h"

// The body of the third reading-mode sample: the title line, a placeholder page, a strip of ten
// page thumbnails and the reading row.
class VerticalReadingModeComponents : public SizedWidget {
    Q_OBJECT
public:
    explicit VerticalReadingModeComponents(QWidget* parent = nullptr);

protected:
    void windowResized() override;

private:
    QWidget* m_page;
    QWidget* m_strip;
};
