#include "store/ChangeNotifier.h"

namespace vorn {

ChangeNotifier::ChangeNotifier(Dispatcher dispatcher) : m_dispatcher(std::move(dispatcher)) {}

int ChangeNotifier::listen(Listener listener) {
    if (m_closed)
        return 0;
    const int id = m_nextId++;
    m_listeners.emplace(id, std::move(listener));
    return id;
}

void ChangeNotifier::cancel(int subscription) {
    m_listeners.erase(subscription);
}

void ChangeNotifier::notify(const Frame& frame) {
    // Nobody listens in most boxes: spare the copy of the key and value.
    if (m_closed || m_listeners.empty())
        return;
    notifyEvent(BoxEvent{frame.key, frame.deleted ? std::nullopt : frame.value});
}

void ChangeNotifier::notifyEvent(BoxEvent event) {
    if (m_closed || m_listeners.empty())
        return;
    for (const auto& [id, listener] : m_listeners) {
        if (m_dispatcher)
            m_dispatcher([listener, event] { listener(event); });
        else
            listener(event);
    }
}

void ChangeNotifier::close() {
    m_closed = true;
    m_listeners.clear();
}

} // namespace vorn
