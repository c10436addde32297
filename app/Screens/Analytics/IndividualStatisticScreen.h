#pragma once

#include "IndividualStatisticComponent.h"

// The page that the compact overview's "Individual Statistic" chip pushes.
class IndividualStatisticScreen : public IndividualStatisticComponent {
    Q_OBJECT
public:
    explicit IndividualStatisticScreen(QWidget* parent = nullptr) : IndividualStatisticComponent(parent) {
        setObjectName(QStringLiteral("IndividualStatisticScreen"));
    }
};
