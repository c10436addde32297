#pragma once

class BackendRoutes;

// The backend double's answers for the reading activity records and the book summaries.
namespace ActivityRoutes {
void add(BackendRoutes& routes);
} // namespace ActivityRoutes
