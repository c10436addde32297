#pragma once

#include "Components/ThemedPage.h"

// A reading-mode sample page (route "ReadingModeScreen"): placeholder content, no document, no state.
class ReadingModeScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit ReadingModeScreen(QWidget* parent = nullptr);
};
