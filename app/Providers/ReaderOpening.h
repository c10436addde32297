#pragma once

#include "Model/Stored/DocumentBytes.h"

#include <QString>

#include <functional>

// What the screen that opens a book does for the opening road of HomeProvider: the road decides,
// the screen shows the toasts and dialogs and pushes the reader (ReaderRoute builds these for a
// screen).
struct ReaderOpening {
    struct Request {
        bool isDesktopPDF = false;   // the desktop reader, else the compact one
        QString url;                 // the address to load, empty when bytes are given
        DocumentBytes::Shared bytes; // the stored document, on the offline road
    };

    std::function<void(const QString& text)> showToast;
    std::function<void(const Request& request)> openReader;
    // A downloaded file that is not a PDF: the reader's load-failure message.
    std::function<void(const QString& error, const QString& description)> showLoadFailure;

    void toast(const QString& text) const {
        if (showToast)
            showToast(text);
    }
};
