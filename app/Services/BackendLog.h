#pragma once

#include <QLoggingCategory>

// Debug lines of the backend client. They name the service and the error kind, never a key pair,
// password, code, token, cookie or SAML value.
Q_DECLARE_LOGGING_CATEGORY(lcBackend)
