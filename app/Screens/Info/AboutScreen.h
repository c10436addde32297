#pragma once

#include "InfoPageCompact.h"

// The compact about page.
class AboutScreen : public InfoPageCompact {
    Q_OBJECT
public:
    explicit AboutScreen(QWidget* parent = nullptr);
};
