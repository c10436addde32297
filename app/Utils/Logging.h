#pragma once

#include <QLoggingCategory>

// One logging category per subsystem, so a run can switch their debug lines on and off
// ("QT_LOGGING_RULES=tdl.backend.debug=true"). Debug lines never carry credentials, tokens,
// passwords, codes, cookies or SAML values.
Q_DECLARE_LOGGING_CATEGORY(lcShell)       // tdl.shell: frame, preferences, theme, connectivity, l10n
Q_DECLARE_LOGGING_CATEGORY(lcModel)       // tdl.model: item records
Q_DECLARE_LOGGING_CATEGORY(lcBackend)     // tdl.backend: backend requests and the response cache
Q_DECLARE_LOGGING_CATEGORY(lcAccounts)    // tdl.accounts: sign-in, sign-up, profile
Q_DECLARE_LOGGING_CATEGORY(lcHome)        // tdl.home: home, browsing and search
Q_DECLARE_LOGGING_CATEGORY(lcBook)        // tdl.book: book page, reviews, ratings, summaries
Q_DECLARE_LOGGING_CATEGORY(lcStore)       // tdl.store: local box store
Q_DECLARE_LOGGING_CATEGORY(lcReader)      // tdl.reader: PDF reader
Q_DECLARE_LOGGING_CATEGORY(lcCollections) // tdl.collections: bookshelf, favourites, reading lists
Q_DECLARE_LOGGING_CATEGORY(lcAnalytics)   // tdl.analytics: statistics view and analytics events
Q_DECLARE_LOGGING_CATEGORY(lcHost)        // tdl.host: what the application asks of the host program
