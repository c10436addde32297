#include "AppIdentity.h"

#include "BuildConfig.h"

namespace AppIdentity {
QString companyName() {
    return QString::fromUtf8(BuildConfig::companyName);
}
QString productName() {
    return QString::fromUtf8(BuildConfig::productName);
}
} // namespace AppIdentity
