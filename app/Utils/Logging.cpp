/*
 * Defines each category the header declares, under the dotted name a QT_LOGGING_RULES entry must
 * match, such as tdl.store.debug.
 */
#include "Logging.h"

Q_LOGGING_CATEGORY(lcShell, "tdl.shell")
Q_LOGGING_CATEGORY(lcModel, "tdl.model")
Q_LOGGING_CATEGORY(lcBackend, "tdl.backend")
Q_LOGGING_CATEGORY(lcAccounts, "tdl.accounts")
Q_LOGGING_CATEGORY(lcHome, "tdl.home")
Q_LOGGING_CATEGORY(lcBook, "tdl.book")
Q_LOGGING_CATEGORY(lcStore, "tdl.store")
Q_LOGGING_CATEGORY(lcReader, "tdl.reader")
Q_LOGGING_CATEGORY(lcCollections, "tdl.collections")
Q_LOGGING_CATEGORY(lcAnalytics, "tdl.analytics")
Q_LOGGING_CATEGORY(lcHost, "tdl.host")
