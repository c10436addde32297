#pragma once

#include "Shared/RouteSettings.h"

// Fallback of the root navigator for names the route table lacks; never fails.
class RouteGenerator {
public:
    static RouteBuilder generateRoute(const RouteSettings& settings);
};
