#pragma once

#include <QString>

// What a developer build lets automated runs and walkthroughs choose through the environment; a
// release build reads none of it.
class DevelopmentHooks {
public:
    // The named route that the start screen opens in place of the one it chose (TDL_START_ROUTE):
    // how the compact screens are reached. Empty in a release build, or when none is set.
    static QString startRoute();
};
