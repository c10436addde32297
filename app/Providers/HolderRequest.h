#pragma once

#include "Services/Outcome.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <utility>

// The common step of a holder's request operations: await the request, then hand its value to
// the holder when there is one and the holder still exists (it goes with the frame).
class HolderRequest {
public:
    template <class Holder, class T, class Store>
    static QCoro::Task<Outcome<T>> keep(Holder* holder, QCoro::Task<Outcome<T>> request, Store store) {
        QPointer<Holder> self(holder);
        Outcome<T> outcome = co_await std::move(request);
        if (self && outcome)
            store(*outcome);
        co_return outcome;
    }
};
