#pragma once

#include "InfoPageCompact.h"

// The compact terms-of-use page.
class TermsOfUseScreen : public InfoPageCompact {
    Q_OBJECT
public:
    explicit TermsOfUseScreen(QWidget* parent = nullptr);
};
