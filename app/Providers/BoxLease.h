#pragma once

#include "StorePump.h"
#include "store/VornImpl.h"

#include <map>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

// Counted opens of the store's boxes: every user of a box holds a lease, and the box closes when
// the last lease of it goes. Operations that overlap on one box (two quick deletes, a reload
// during a store) then share the open box instead of closing it under each other. A box that
// someone closed directly (the sign-out) is opened afresh by the next lease.
//
// Opening reads the box file on the box's file thread; the close that follows the last lease is
// queued behind the box's pending work, so the next opening finds the file as that work left it.
class BoxLease {
public:
    template <class T> static QCoro::Task<std::shared_ptr<vorn::BoxImpl<T>>> open(std::string name) {
        StorePump::install();
        const std::string key = vorn::VornImpl::checkedBoxName(name);
        if (auto held = leased<T>(key))
            co_return held;
        vorn::Pending<std::shared_ptr<vorn::BoxImpl<T>>> opening = vorn::Vorn().openBoxAsync<T>(name);
        std::shared_ptr<vorn::BoxImpl<T>> box = co_await opening;
        // Another user may have taken a lease while the file was read.
        if (auto held = leased<T>(key))
            co_return held;
        std::shared_ptr<vorn::BoxImpl<T>> lease(box.get(), [box](vorn::BoxImpl<T>*) { release(box); });
        leases()[key] = lease;
        co_return lease;
    }

    // How many leases of the box are held (0 when it is not open through a lease).
    static long count(const std::string& name);

private:
    // The box of a lease still held, open and of this type, or none.
    template <class T> static std::shared_ptr<vorn::BoxImpl<T>> leased(const std::string& key) {
        const auto found = leases().find(key);
        if (found == leases().end())
            return {};
        std::shared_ptr<vorn::BoxBaseImpl> held = found->second.lock();
        if (!held || !held->isOpen() || held->valueType() != typeid(T))
            return {};
        return std::static_pointer_cast<vorn::BoxImpl<T>>(held);
    }
    static void release(const std::shared_ptr<vorn::BoxBaseImpl>& box);
    static std::map<std::string, std::weak_ptr<vorn::BoxBaseImpl>>& leases();
};
