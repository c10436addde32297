#pragma once

#include "Model/Stored/DocumentBytes.h"

#include <QString>

// How an opening of a book ended, for the screen that asked to act on: push the reader on an
// address or on stored bytes, show a text, or nothing (the user signed out meanwhile, or the road
// failed and said so in the debug log).
struct OpeningOutcome {
    enum class Kind { Nothing, OpenReader, Failure };

    Kind kind = Kind::Nothing;
    QString url;                 // OpenReader: the address to load, empty when bytes are given
    DocumentBytes::Shared bytes; // OpenReader: the stored document
    QString text;                // Failure: the toast

    static OpeningOutcome openReader(QString url, DocumentBytes::Shared bytes) {
        return {Kind::OpenReader, std::move(url), std::move(bytes), {}};
    }
    static OpeningOutcome failure(QString text) { return {Kind::Failure, {}, {}, std::move(text)}; }
};
