#pragma once

#include "Components/ThemedPage.h"

class QScrollArea;

// The desktop reading-mode sample (route "verticalReadingModeDesktop"): the title line and a back
// arrow, a placeholder page with a forward arrow (no action), a column of ten page thumbnails
// with an orange scroll bar, and the desktop reading row.
class VerticalReadingModeComponentsDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit VerticalReadingModeComponentsDesktop(QWidget* parent = nullptr);

    // The thumbnails' own scroll position, new with every page.
    QScrollArea* scrollController() const { return m_thumbnails; }

protected:
    void windowResized() override;

private:
    QWidget* m_page;
    QScrollArea* m_thumbnails;
};
