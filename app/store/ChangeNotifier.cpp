#include "store/ChangeNotifier.h"

#include <vector>

namespace vorn {

ChangeNotifier::ChangeNotifier(Dispatcher dispatcher) : m_dispatcher(std::move(dispatcher)) {}

int ChangeNotifier::listen(Listener listener) {
    if (m_closed)
        return 0;
    const int id = m_nextId++;
    m_listeners.emplace(id, std::make_shared<const Listener>(std::move(listener)));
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
    m_pending.push_back(std::move(event));
    if (m_holds == 0)
        deliver();
}

void ChangeNotifier::hold() {
    ++m_holds;
}

void ChangeNotifier::release() {
    if (m_holds > 0 && --m_holds == 0)
        deliver();
}

void ChangeNotifier::deliver() {
    // An event sent by a listener's own write joins the queue of the delivery under way.
    if (m_delivering)
        return;
    m_delivering = true;
    struct Done {
        bool& delivering;
        ~Done() { delivering = false; }
    } done{m_delivering};
    while (!m_pending.empty() && !m_closed) {
        const BoxEvent event = std::move(m_pending.front());
        m_pending.pop_front();
        // Listeners may come and go while they are called: walk a copy, and skip one that was
        // cancelled before its turn.
        const std::vector<std::pair<int, std::shared_ptr<const Listener>>> listeners(m_listeners.begin(),
                                                                                     m_listeners.end());
        for (const auto& [id, listener] : listeners) {
            const auto current = m_listeners.find(id);
            if (m_closed || current == m_listeners.end() || current->second != listener)
                continue;
            if (m_dispatcher) {
                m_dispatcher([weak = std::weak_ptr<const Listener>(listener), event] {
                    if (const auto alive = weak.lock())
                        (*alive)(event);
                });
            } else {
                (*listener)(event);
            }
        }
    }
}

void ChangeNotifier::close() {
    m_closed = true;
    m_listeners.clear();
    m_pending.clear();
}

} // namespace vorn
