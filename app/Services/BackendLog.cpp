/*
 * Defines the logging category that backend client debug lines go to, "tdl.backend".
 */
#include "BackendLog.h"

Q_LOGGING_CATEGORY(lcBackend, "tdl.backend")
