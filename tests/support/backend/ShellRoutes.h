#pragma once

class BackendRoutes;

// The backend double's answers for the application shell: the session heartbeat, the version check and the
// document access lookup.
namespace ShellRoutes {
void add(BackendRoutes& routes);
} // namespace ShellRoutes
