#pragma once

#include "CompactPopularPage.h"

// The compact page of the group's popular books.
class PopularBooksComponent : public CompactPopularPage {
    Q_OBJECT
public:
    explicit PopularBooksComponent(QWidget* parent = nullptr) : CompactPopularPage(false, parent) {}
};
