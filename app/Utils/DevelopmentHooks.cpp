/*
 * Reads TDL_START_ROUTE only in a developer build; otherwise returns empty.
 */
#include "DevelopmentHooks.h"

QString DevelopmentHooks::startRoute() {
#ifdef TDL_DEVELOPER_BUILD
    return qEnvironmentVariable("TDL_START_ROUTE");
#else
    return {};
#endif
}
