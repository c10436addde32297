#pragma once

#include <QString>
#include <QVariantMap>

// The usage events of the screens ("tdl_click", "tdl_search", "tdl_download", "tdl_favorite",
// "tdl_add_to_list"), logged through the analytics events interface. Logging never holds up the
// action that logs: the user tag and the event are handed to the event loop and their failures
// are dropped; without an initialised events interface nothing is logged.
class UsageEvents {
public:
    // The lower-case hexadecimal SHA-256 of the e-mail's UTF-8 bytes, exactly as given.
    static QString emailToSha256(const QString& email);

    // A book event: the user property "USER_ID" is set to the user id, then the event is logged.
    static void logBookEvent(const QString& name, const QVariantMap& parameters, const QString& userId);
    // "tdl_search": the analytics user id is set to the user id, then the event is logged.
    static void logSearchEvent(const QVariantMap& parameters, const QString& userId);
};
