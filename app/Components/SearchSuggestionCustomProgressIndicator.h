#pragma once

#include "CustomProgressIndicator.h"

// The small spinner (30 across) shown in place of a card's control while a request runs.
class SearchSuggestionCustomProgressIndicator : public CustomProgressIndicator {
    Q_OBJECT
public:
    explicit SearchSuggestionCustomProgressIndicator(QWidget* parent = nullptr)
        : CustomProgressIndicator(30, parent) {}
};
