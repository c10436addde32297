/*
 * The store opens boxes on the owner thread. Each opening runs its file work on the box name's own
 * queue with a frozen registry. Its result returns through the completions, which register the box
 * and then answer every caller that asked for the same name meanwhile. Debug lines from file
 * threads travel the same way. Closing waits for the openings under way, then closes every box and
 * drains all pending work.
 */
#include "store/VornImpl.h"

#include "store/BigIntAdapter.h"
#include "store/DateTimeAdapter.h"
#include "store/DateTimeWithTimezoneAdapter.h"

#include <iostream>

namespace vorn {

namespace {
void writeToDebugConsole(const std::string& line) {
    std::clog << line << std::endl;
}

// Box names are registered lower-cased (ASCII letters only, as the file names are).
std::string lowerCased(std::string name) {
    // Only A to Z are changed; other bytes pass through unchanged.
    for (auto& c : name)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return name;
}
} // namespace

// The registry base gets this store as its BoxLookup and a log that forwards to log(), which reads
// m_debugLog.
VornImpl::VornImpl(std::shared_ptr<FileSystem> fs)
    : TypeRegistryImpl([this](const std::string& line) { log(line); }, this), m_fs(std::move(fs)),
      m_debugLog(std::make_shared<DebugLog>(&writeToDebugConsole)),
      m_completions(std::make_shared<Completions>()) {
    registerInternalAdapters();
}

// Errors from closing are dropped here. Each queue is then waited on so that the debug lines
// posted from its thread are already queued when the last run delivers them.
VornImpl::~VornImpl() {
    try {
        closeAll();
    } catch (...) {
    }
    // What the file threads still hand back (their debug lines) refers to this store.
    for (const auto& [name, queue] : m_queues)
        queue->waitIdle();
    m_completions->run();
}

void VornImpl::registerInternalAdapters() {
    registerAdapter(DateTimeWithTimezoneAdapter(), true);
    registerAdapter(DateTimeAdapter(), true);
    registerAdapter(BigIntAdapter(), true);
}

void VornImpl::log(const std::string& line) const {
    if (*m_debugLog)
        (*m_debugLog)(line);
}

void VornImpl::setDebugLog(DebugLog log) {
    *m_debugLog = std::move(log);
}

// This captures shared pointers rather than this, so a file thread may log after the store is
// gone. Reading the sink at delivery time means a later setDebugLog also applies to loggers handed
// out before.
DebugLog VornImpl::postedLog() const {
    return [completions = m_completions, sink = m_debugLog](const std::string& line) {
        completions->post([sink, line] {
            if (*sink)
                (*sink)(line);
        });
    };
}

void VornImpl::setFileSystem(std::shared_ptr<FileSystem> fs) {
    m_fs = std::move(fs);
    // A manager is only reselected when one has already been chosen; otherwise init or the first
    // opening chooses it.
    if (m_manager)
        m_manager = BackendManager::select(m_fs, postedLog());
}

void VornImpl::init(const std::string& path) {
    m_homePath = path;
    m_manager = BackendManager::select(m_fs, postedLog());
}

std::string VornImpl::checkedBoxName(const std::string& name) {
    const std::string lower = lowerCased(name);
    // "My_Box1" becomes "my_box1"; an empty name, 65 characters, or "a-b" throws. The message
    // shows the name as it was given.
    bool valid = !lower.empty() && lower.size() <= 64;
    for (const char c : lower)
        valid = valid && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!valid)
        throw VornError("Invalid box name \"" + name +
                        "\": use letters, digits and \"_\" only, at most 64 characters.");
    return lower;
}

std::shared_ptr<TaskQueue> VornImpl::fileQueue(const std::string& lowerName) {
    // A queue is created on the first use of a name and then kept for the store's life.
    std::shared_ptr<TaskQueue>& queue = m_queues[lowerName];
    if (!queue)
        queue = std::make_shared<TaskQueue>();
    return queue;
}

std::shared_ptr<BoxBaseImpl> VornImpl::openBoxWaiting(const std::string& name, std::type_index type,
                                                      BoxFactory factory) {
    bool finished = false;
    std::shared_ptr<BoxBaseImpl> opened;
    std::exception_ptr failure;
    // The callback may run at once when the box is already open. Otherwise this loop runs
    // completions on this thread until it fires, which is why locals captured by reference are
    // fine here.
    openBoxInternal(name, type, factory, [&](std::shared_ptr<BoxBaseImpl> box, std::exception_ptr error) {
        finished = true;
        opened = std::move(box);
        failure = std::move(error);
    });
    m_completions->runUntil([&finished] { return finished; });
    if (failure)
        std::rethrow_exception(failure);
    return opened;
}

void VornImpl::openBoxInternal(const std::string& name, std::type_index type, BoxFactory factory,
                               Opened opened) {
    const std::string lower = checkedBoxName(name);
    // The type is checked when the opening completes, per caller. Two openings of one name with
    // different types share one reading using the first caller's factory, so the second caller
    // gets the "already open and of type Box<...>" error.
    Outcome done = [this, lower, type, opened = std::move(opened)](std::exception_ptr error) {
        std::shared_ptr<BoxBaseImpl> box;
        if (!error) {
            try {
                box = checkedBox(lower, type);
            } catch (...) {
                error = std::current_exception();
            }
        }
        opened(std::move(box), std::move(error));
    };
    if (m_openBoxes.count(lower)) {
        done(nullptr);
        return;
    }
    if (const auto opening = m_openings.find(lower); opening != m_openings.end()) {
        opening->second->waiting.push_back(std::move(done));
        return;
    }
    if (!m_manager)
        m_manager = BackendManager::select(m_fs, postedLog());
    auto opening = std::make_shared<Opening>();
    opening->waiting.push_back(std::move(done));
    m_openings[lower] = opening;
    // The task holds only a raw pointer. The completion captured alongside it owns the box, and
    // that completion lives inside the posted task, so the box outlives the file work.
    std::shared_ptr<BoxBaseImpl> box = factory(*this, lower);
    // Until the box is handed out, only its file thread touches it.
    fileQueue(lower)->post(
        [manager = m_manager, home = m_homePath, registry = snapshot(), lower, box = box.get()] {
            box->attachBackend(manager->open(lower, home));
            try {
                box->initialize(*registry);
            } catch (...) {
                // Nothing of a failed opening stays behind: its handles and its lock go.
                try {
                    box->backend().close();
                } catch (...) {
                }
                throw;
            }
        },
        m_completions,
        [this, lower, box, opening](std::exception_ptr error) {
            // The entry is erased before the waiters run, so a waiter that opens the name again
            // starts a new opening instead of joining this one.
            if (const auto it = m_openings.find(lower); it != m_openings.end() && it->second == opening)
                m_openings.erase(it);
            // On success the box is registered before the waiters run, so their checkedBox call
            // finds it.
            if (error)
                box->markNeverOpened();
            else
                m_openBoxes[lower] = box;
            for (const auto& waiter : opening->waiting)
                waiter(error);
        });
}

std::shared_ptr<BoxBaseImpl> VornImpl::checkedBox(const std::string& name, std::type_index type) const {
    const std::string lower = lowerCased(name);
    const auto it = m_openBoxes.find(lower);
    if (it == m_openBoxes.end())
        throw VornError("Box not found. Did you forget to call Vorn.openBox()?");
    if (it->second->valueType() != type)
        throw VornError("The box \"" + lower + "\" is already open and of type Box<" +
                        it->second->valueTypeName() + ">.");
    return it->second;
}

bool VornImpl::isBoxOpen(const std::string& name) const {
    return m_openBoxes.count(lowerCased(name)) != 0;
}

bool VornImpl::isBoxBeingOpened(const std::string& name) const {
    return m_openings.count(lowerCased(name)) != 0;
}

void VornImpl::unregisterBox(const std::string& name) {
    m_openBoxes.erase(lowerCased(name));
}

BoxBaseImpl* VornImpl::getBoxWithoutCheckInternal(const std::string& name) const {
    const auto it = m_openBoxes.find(lowerCased(name));
    return it == m_openBoxes.end() ? nullptr : it->second.get();
}

void VornImpl::finishPendingWork() {
    m_completions->runUntilSettled();
}

void VornImpl::closeAll() {
    // Runs completions until no opening is under way, so every box that is going to open is in
    // m_openBoxes.
    m_completions->runUntil([this] { return m_openings.empty(); });
    std::vector<Pending<void>> closing;
    std::vector<std::shared_ptr<BoxBaseImpl>> boxes;
    // The loop iterates a copy, so changes to m_openBoxes while boxes close do not disturb it.
    for (const auto& [name, box] : m_openBoxes)
        boxes.push_back(box);
    for (const auto& box : boxes)
        closing.push_back(box->closeAsync());
    // Boxes closed before, and reads of stored values, may still have work under way too.
    finishPendingWork();
    // Every close is awaited even after one fails; only the first error is rethrown.
    std::exception_ptr error;
    for (const auto& pending : closing) {
        try {
            pending.get();
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
    }
    if (error)
        std::rethrow_exception(error);
}

VornImpl& Vorn() {
    // The store is built on the first call and destroyed at program exit, where its destructor
    // closes all boxes.
    static VornImpl instance;
    return instance;
}

} // namespace vorn
