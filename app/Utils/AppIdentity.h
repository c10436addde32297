#pragma once

#include <QString>

// The company and product names that name the per-user preference folder.
namespace AppIdentity {
QString companyName();
QString productName();
} // namespace AppIdentity
