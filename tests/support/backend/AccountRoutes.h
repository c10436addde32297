#pragma once

class BackendRoutes;

// The backend double's answers for sign-in (e-mail step, personal sign-in), the institutional SAML exchange,
// sign-up, password reset, and the account record with its updates.
namespace AccountRoutes {
void add(BackendRoutes& routes);
} // namespace AccountRoutes
