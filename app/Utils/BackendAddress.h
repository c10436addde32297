#pragma once

#include <QUrl>

// The backend's address: the API root of the build settings, which tests replace with the address
// of a local double. Requests and the built-in records that name backend addresses both read it.
class BackendAddress {
public:
    // The API root, ending in "/api/".
    static QUrl apiRoot();
    static void setApiRoot(const QUrl& root);
    // The scheme, host and port of the backend.
    static QUrl origin();
};
