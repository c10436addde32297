#pragma once

#include "Services/Outcome.h"
#include "Utils/Logging.h"
#include "Utils/SessionKeyPair.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <utility>

// The common step of a holder's request operations: await the request, then hand its value to
// the holder when there is one, the holder still exists (it goes with the frame) and the session
// the request started in is still the current one. An answer that arrives after a sign-out or a
// new sign-in belongs to the user who left: it is dropped, and its caller gets an outdated
// outcome, which shows nothing either.
class HolderRequest {
public:
    // The current session. An operation that awaits something else before it keeps an answer
    // takes it first and checks it with isCurrent().
    static quint64 session() { return SessionKeyPair::session(); }

    // The request belongs to the session current when it is handed over.
    template <class Holder, class T, class Store>
    static QCoro::Task<Outcome<T>> keep(Holder* holder, QCoro::Task<Outcome<T>> request, Store store) {
        QPointer<Holder> self(holder);
        const quint64 startedIn = session();
        Outcome<T> outcome = co_await std::move(request);
        if (!isCurrent(startedIn))
            co_return Outcome<T>::outdated();
        if (self && outcome)
            store(*outcome);
        co_return outcome;
    }

    // The outcome of a request that leaves the holder as it is (a post, a delete): outdated when
    // its session has ended meanwhile, so that its caller shows and changes nothing.
    template <class T> static QCoro::Task<Outcome<T>> ofSession(QCoro::Task<Outcome<T>> request) {
        const quint64 startedIn = session();
        Outcome<T> outcome = co_await std::move(request);
        if (!isCurrent(startedIn))
            co_return Outcome<T>::outdated();
        co_return outcome;
    }

    // Whether the session a request started in is still the current one; writes a debug line
    // when it is not.
    static bool isCurrent(quint64 startedIn) {
        if (startedIn == session())
            return true;
        qCDebug(lcBackend) << "an answer to a request of an earlier session is dropped";
        return false;
    }
};
