#include "AppIdentity.h"

#include "HostBridge.h"

namespace AppIdentity {
// The host executable's version block names the preference folder; the build's own values
// stand in when the library runs without the host (tests, tools).
QString companyName() {
    return HostBridge::companyName();
}
QString productName() {
    return HostBridge::productName();
}
} // namespace AppIdentity
