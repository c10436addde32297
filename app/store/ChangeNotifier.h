#pragma once

#include "store/BoxEvent.h"
#include "store/Frame.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace vorn {

// The change stream of a box. Each event goes to the listeners present when it is sent, through
// the dispatcher (which may post it to after the current step of the event loop); no event is
// kept, so nothing is buffered when nobody listens.
//
// While a write holds the stream, its events wait and go out once the write has completed, in
// the order they were sent: a listener that writes the box then starts its write after the
// current one, so memory and file see the writes in the same order.
class ChangeNotifier {
public:
    using Listener = std::function<void(const BoxEvent&)>;
    using Dispatcher = std::function<void(std::function<void()>)>;

    explicit ChangeNotifier(Dispatcher dispatcher = {});

    int listen(Listener listener);
    void cancel(int subscription);
    void notify(const Frame& frame);
    void notifyEvent(BoxEvent event);
    void close();
    bool isClosed() const { return m_closed; }

    // Holds events back until the matching release; the last release delivers them.
    void hold();
    void release();

private:
    void deliver();

    Dispatcher m_dispatcher;
    // Shared, so that a listener stays alive while it runs even if it cancels itself.
    std::map<int, std::shared_ptr<const Listener>> m_listeners;
    std::deque<BoxEvent> m_pending;
    int m_holds = 0;
    bool m_delivering = false;
    int m_nextId = 1;
    bool m_closed = false;
};

} // namespace vorn
