#pragma once

class BackendRoutes;

// The backend double's answers for the statistics view: the group's users, who signed in during a
// period, a student's login sessions and last login. None needs the key pair.
namespace InsightRoutes {
void add(BackendRoutes& routes);
} // namespace InsightRoutes
