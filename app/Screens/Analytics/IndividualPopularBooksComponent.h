#pragma once

#include "CompactPopularPage.h"

// The compact page of the searched student's books.
class IndividualPopularBooksComponent : public CompactPopularPage {
    Q_OBJECT
public:
    explicit IndividualPopularBooksComponent(QWidget* parent = nullptr) : CompactPopularPage(true, parent) {}
};
