#pragma once

#include "Components/ThemedPage.h"

// A reading-mode sample page (route "VerticalReadingModeScreen"): placeholder content, no document, no state.
class VerticalReadingModeScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit VerticalReadingModeScreen(QWidget* parent = nullptr);
};
