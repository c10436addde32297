#pragma once

#include "Screens/Book/BookPageComponents.h"

class QWidget;

// How the compact lists open the compact book page: on the root navigator, over the compact shell.
class CompactBookPage {
public:
    // The page pushed, or nothing outside a frame.
    static BookPageComponents* push(QWidget* context, BookPageComponents::Fields fields);
};
