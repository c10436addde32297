#pragma once

class BackendRoutes;

// The backend double's answers for the annotations resource: favourites (bookmarking), reading-list entries
// (describing), reviews (commenting) and ratings (assessing).
namespace AnnotationRoutes {
void add(BackendRoutes& routes);
} // namespace AnnotationRoutes
