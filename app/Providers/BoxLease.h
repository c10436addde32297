#pragma once

#include "store/VornImpl.h"

#include <map>
#include <memory>
#include <string>

// Counted opens of the store's boxes: every user of a box holds a lease, and the box closes when
// the last lease of it goes. Operations that overlap on one box (two quick deletes, a reload
// during a store) then share the open box instead of closing it under each other. A box that
// someone closed directly (the sign-out) is opened afresh by the next lease.
class BoxLease {
public:
    template <class T> static std::shared_ptr<vorn::BoxImpl<T>> open(const std::string& name) {
        const std::string key = vorn::VornImpl::checkedBoxName(name);
        if (std::shared_ptr<vorn::BoxBaseImpl> held = leases()[key].lock(); held && held->isOpen())
            return std::static_pointer_cast<vorn::BoxImpl<T>>(held);
        std::shared_ptr<vorn::BoxImpl<T>> box = vorn::Vorn().openBox<T>(name);
        std::shared_ptr<vorn::BoxImpl<T>> lease(box.get(), [box](vorn::BoxImpl<T>*) { release(*box); });
        leases()[key] = lease;
        return lease;
    }

    // How many leases of the box are held (0 when it is not open through a lease).
    static long count(const std::string& name);

private:
    static void release(vorn::BoxBaseImpl& box);
    static std::map<std::string, std::weak_ptr<vorn::BoxBaseImpl>>& leases();
};
