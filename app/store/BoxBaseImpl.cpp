#include "store/BoxBaseImpl.h"

#include "store/VornError.h"
#include "store/VornImpl.h"

namespace vorn {

BoxBaseImpl::BoxBaseImpl(std::string name, VornImpl& store, std::unique_ptr<StorageBackend> backend,
                         std::type_index valueType, std::string valueTypeName,
                         ChangeNotifier::Dispatcher dispatcher)
    : m_name(std::move(name)), m_store(store), m_compactionStrategy(&BoxBaseImpl::defaultCompactionStrategy),
      m_backend(std::move(backend)), m_keystore(std::make_unique<ChangeNotifier>(std::move(dispatcher))),
      m_valueType(valueType), m_valueTypeName(std::move(valueTypeName)) {}

BoxBaseImpl::~BoxBaseImpl() = default;

bool BoxBaseImpl::defaultCompactionStrategy(std::int64_t entries, std::int64_t deletedEntries) {
    return deletedEntries > 60 &&
           (entries == 0 || static_cast<double>(deletedEntries) / static_cast<double>(entries) > 0.15);
}

void BoxBaseImpl::initialize() {
    m_backend->initialize(m_store, m_keystore);
}

void BoxBaseImpl::checkOpen() const {
    if (!m_open)
        throw VornError("Box has already been closed.");
}

std::int64_t BoxBaseImpl::addValue(Value value) {
    checkOpen();
    const std::int64_t key = m_keystore.autoIncrement();
    putValue(Key(key), std::move(value));
    return key;
}

void BoxBaseImpl::putValue(const Key& key, Value value) {
    std::vector<std::pair<Key, Value>> entries;
    entries.emplace_back(key, std::move(value));
    putAllValues(std::move(entries));
}

void BoxBaseImpl::putAllValues(std::vector<std::pair<Key, Value>> entries) {
    checkOpen();
    std::vector<FramePtr> frames;
    frames.reserve(entries.size());
    for (auto& [key, value] : entries) {
        checkKey(key);
        frames.push_back(std::make_shared<Frame>(Frame::withValue(key, std::move(value))));
    }
    writeFrames(frames);
}

void BoxBaseImpl::deleteKey(const Key& key) {
    deleteAll({key});
}

void BoxBaseImpl::deleteAll(const std::vector<Key>& keys) {
    checkOpen();
    std::vector<FramePtr> frames;
    for (const auto& key : keys) {
        if (m_keystore.get(key))
            frames.push_back(std::make_shared<Frame>(Frame::deletion(key)));
    }
    writeFrames(frames);
}

void BoxBaseImpl::deleteAt(std::size_t position) {
    checkOpen();
    const Key key = m_keystore.getAt(position)->key;
    deleteKey(key);
}

std::optional<Value> BoxBaseImpl::getValue(const Key& key) const {
    checkOpen();
    const FramePtr frame = m_keystore.get(key);
    if (!frame || !frame->value)
        return std::nullopt;
    return frame->value;
}

std::vector<Key> BoxBaseImpl::keys() const {
    checkOpen();
    std::vector<Key> result;
    result.reserve(m_keystore.length());
    for (auto it = m_keystore.frames().begin(); it != m_keystore.frames().end(); ++it)
        result.push_back(it.key());
    return result;
}

std::size_t BoxBaseImpl::length() const {
    checkOpen();
    return m_keystore.length();
}

template <class Work> auto BoxBaseImpl::withEventsHeld(Work&& work) {
    ChangeNotifier& notifier = m_keystore.notifier();
    notifier.hold();
    auto result = [&] {
        try {
            return work();
        } catch (...) {
            notifier.release();
            throw;
        }
    }();
    notifier.release();
    return result;
}

void BoxBaseImpl::writeFrames(const std::vector<FramePtr>& frames) {
    checkOpen();
    // Listeners hear of the write once it has completed (or been undone).
    const bool changed = withEventsHeld([&] {
        if (!m_keystore.beginTransaction(frames))
            return false;
        try {
            m_backend->writeFrames(frames);
        } catch (...) {
            m_keystore.cancelTransaction();
            throw;
        }
        m_keystore.commitTransaction();
        return true;
    });
    if (changed)
        performCompactionIfNeeded();
}

void BoxBaseImpl::performCompactionIfNeeded() {
    // A listener may have closed the box meanwhile.
    if (!m_open)
        return;
    if (!m_compactionStrategy(static_cast<std::int64_t>(m_keystore.length()), m_keystore.deletedEntries()))
        return;
    // The write's records are stored already: a failed compaction is logged, not the write's failure.
    try {
        compact();
    } catch (const std::exception& e) {
        m_store.log("Compaction of box \"" + m_name + "\" failed: " + e.what());
    }
}

std::size_t BoxBaseImpl::clear() {
    checkOpen();
    m_backend->clear();
    return withEventsHeld([&] { return m_keystore.clear(); });
}

void BoxBaseImpl::compact() {
    checkOpen();
    if (m_keystore.deletedEntries() == 0)
        return;
    m_backend->compact(m_keystore.framesSnapshot());
    m_keystore.resetDeletedEntries();
}

void BoxBaseImpl::close() {
    if (!m_open)
        return;
    // The registry may hold the last reference: stay alive until the close has finished.
    const auto keepAlive = weak_from_this().lock();
    m_open = false;
    m_keystore.close();
    m_store.unregisterBox(m_name);
    m_backend->close();
}

int BoxBaseImpl::watch(ChangeNotifier::Listener listener) {
    checkOpen();
    return m_keystore.notifier().listen(std::move(listener));
}

void BoxBaseImpl::unwatch(int subscription) {
    m_keystore.notifier().cancel(subscription);
}

} // namespace vorn
