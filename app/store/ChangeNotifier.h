#pragma once

#include "store/BoxEvent.h"
#include "store/Frame.h"

#include <functional>
#include <map>

namespace vorn {

// The change stream of a box. Each event goes to the listeners present when it is sent, through
// the dispatcher (which may post it to after the current step of the event loop); no event is
// kept, so nothing is buffered when nobody listens.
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

private:
    Dispatcher m_dispatcher;
    std::map<int, Listener> m_listeners;
    int m_nextId = 1;
    bool m_closed = false;
};

} // namespace vorn
