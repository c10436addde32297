#pragma once

#include "CompactAveragePage.h"

// The compact page of the searched student's average session.
class IndividualAverageSessionComponent : public CompactAveragePage {
    Q_OBJECT
public:
    explicit IndividualAverageSessionComponent(QWidget* parent = nullptr)
        : CompactAveragePage(true, parent) {}
};
