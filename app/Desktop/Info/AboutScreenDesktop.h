#pragma once

#include "InfoPageDesktop.h"

class AboutComponents;

// The desktop about page, opened from the profile tab.
class AboutScreenDesktop : public InfoPageDesktop {
    Q_OBJECT
public:
    explicit AboutScreenDesktop(QWidget* parent = nullptr);
    AboutComponents* components() const;
};
