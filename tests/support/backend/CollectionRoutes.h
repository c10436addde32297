#pragma once

class BackendRoutes;

// The backend double's answers for the bookshelf (downloads and their removal) and the deletion of a reading
// list.
namespace CollectionRoutes {
void add(BackendRoutes& routes);
} // namespace CollectionRoutes
