#pragma once

class BackendRoutes;

// The backend double's answers for catalogue items (search, top picks, fallback recommendations), the
// university's books and the personal recommendations.
namespace CatalogueRoutes {
void add(BackendRoutes& routes);
} // namespace CatalogueRoutes
