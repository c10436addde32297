#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>

// A pure computation (reading a long answer, decoding a picture) run in the thread pool and
// awaited on the UI thread, so that the window keeps answering meanwhile. What it throws is
// thrown again at the co_await.
class PooledWork {
public:
    template <class T> static QCoro::Task<T> run(std::function<T()> work) {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        QThreadPool::globalInstance()->start([promise, work = std::move(work)] {
            promise->start();
            try {
                promise->addResult(work());
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        // Awaited as a future without a value, then taken: awaiting the value itself would copy
        // it (a long answer's records) on the UI thread.
        co_await QFuture<void>(future);
        co_return future.takeResult();
    }
};
