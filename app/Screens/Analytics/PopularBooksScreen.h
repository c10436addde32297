#pragma once

#include "PopularBooksComponent.h"

// The page that the compact overview's popular books tile pushes.
class PopularBooksScreen : public PopularBooksComponent {
    Q_OBJECT
public:
    explicit PopularBooksScreen(QWidget* parent = nullptr) : PopularBooksComponent(parent) {
        setObjectName(QStringLiteral("PopularBooksScreen"));
    }
};
