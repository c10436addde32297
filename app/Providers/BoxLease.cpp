#include "BoxLease.h"

#include "Utils/Logging.h"

#include <exception>

std::map<std::string, std::weak_ptr<vorn::BoxBaseImpl>>& BoxLease::leases() {
    // Never destroyed: the store's own end (after main) may still finish an opening.
    static auto* held = new std::map<std::string, std::weak_ptr<vorn::BoxBaseImpl>>();
    return *held;
}

long BoxLease::count(const std::string& name) {
    const auto found = leases().find(vorn::VornImpl::checkedBoxName(name));
    return found == leases().end() ? 0 : found->second.use_count();
}

void BoxLease::release(const std::shared_ptr<vorn::BoxBaseImpl>& box) {
    if (!box->isOpen())
        return;
    const vorn::Pending<void> closing = box->closeAsync();
    closing.onDone([closing] {
        try {
            closing.get();
        } catch (const std::exception& error) {
            // Closing only lets go of the files: the records are on disk already.
            qCDebug(lcCollections).noquote()
                << QStringLiteral("box not closed cleanly: ") + QString::fromUtf8(error.what());
        }
    });
}
