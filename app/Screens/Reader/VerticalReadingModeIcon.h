#pragma once

#include "Components/ThemedPage.h"

// A reading-mode sample page (route "VerticalReadingModeIcon"): placeholder content, no document, no state.
class VerticalReadingModeIcon : public ThemedPage {
    Q_OBJECT
public:
    explicit VerticalReadingModeIcon(QWidget* parent = nullptr);
};
