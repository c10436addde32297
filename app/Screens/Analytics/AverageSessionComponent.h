#pragma once

#include "CompactAveragePage.h"

// The compact page of the group's average session.
class AverageSessionComponent : public CompactAveragePage {
    Q_OBJECT
public:
    explicit AverageSessionComponent(QWidget* parent = nullptr) : CompactAveragePage(false, parent) {}
};
