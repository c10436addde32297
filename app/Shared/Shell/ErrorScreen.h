#pragma once

#include "Components/ThemedPage.h"

// The page that the review lists show when loading their data failed: "Something went wrong"
// (English only) in the middle, on the theme's primary colour.
class ErrorScreen : public ThemedPage {
    Q_OBJECT
public:
    explicit ErrorScreen(QWidget* parent = nullptr);
};
