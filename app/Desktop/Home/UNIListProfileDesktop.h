#pragma once

#include "UNIListDesktop.h"

// The university panel of the desktop profile: every university book whatever the home filter,
// without a loading indicator.
class UNIListProfileDesktop : public UNIListDesktop {
    Q_OBJECT
public:
    explicit UNIListProfileDesktop(QWidget* parent = nullptr) : UNIListDesktop(true, parent) {}
};
