#pragma once

#include "AppLocalizations.h"

#include <QString>

class QWidget;

// One interface text in English and French.
struct TextPair {
    const char* english; // UTF-8
    const char* french;  // UTF-8

    // A text that stands in English under both localisations.
    static constexpr TextPair englishOnly(const char* text) { return TextPair{text, text}; }

    // The text for the current localisation.
    QString text() const {
        return AppLocalizations::pick(nullptr, QString::fromUtf8(english), QString::fromUtf8(french));
    }
    // The text for the localisation in force at the widget.
    QString text(const QWidget* context) const {
        return AppLocalizations::pick(context, QString::fromUtf8(english), QString::fromUtf8(french));
    }
};
