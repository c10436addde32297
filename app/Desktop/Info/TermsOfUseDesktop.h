#pragma once

#include "InfoPageDesktop.h"

class TermsOfUseComponents;

// The desktop terms-of-use page, opened from the profile tab.
class TermsOfUseDesktop : public InfoPageDesktop {
    Q_OBJECT
public:
    explicit TermsOfUseDesktop(QWidget* parent = nullptr);
    TermsOfUseComponents* components() const;
};
