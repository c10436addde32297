#pragma once

#include "store/BackendManager.h"
#include "store/BoxImpl.h"
#include "store/ChangeNotifier.h"
#include "store/Completions.h"
#include "store/FileSystem.h"
#include "store/Pending.h"
#include "store/TaskQueue.h"
#include "store/TypeRegistryImpl.h"
#include "store/VornError.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

namespace vorn {

// The root of the local box store: its type registry, its home directory and the boxes that are
// open. It belongs to the thread that creates it (the UI thread): boxes are opened and used there.
// The file work of each box (opening, writing, compacting, clearing, closing, reading a stored
// value) runs on a thread of the box's own, in the order asked for, and what follows it comes back
// through completions(): the owner installs a wake-up that schedules their run (its event loop),
// or runs them while it waits for a result.
class VornImpl : public TypeRegistryImpl, public BoxLookup {
public:
    explicit VornImpl(std::shared_ptr<FileSystem> fs = FileSystem::platform());
    // Waits for the work under way and closes every box.
    ~VornImpl() override;
    VornImpl(const VornImpl&) = delete;
    VornImpl& operator=(const VornImpl&) = delete;

    // Sets the directory of all box files; nothing is checked or created yet.
    void init(const std::string& path);
    const std::optional<std::string>& homePath() const { return m_homePath; }

    // Opens the box of a name (case-insensitive) with the value type T, or answers it when it is
    // open; openings of one name at the same time share one reading of the file.
    template <class T> Pending<std::shared_ptr<BoxImpl<T>>> openBoxAsync(const std::string& name) {
        Pending<std::shared_ptr<BoxImpl<T>>> result(m_completions);
        openBoxInternal(name, typeid(T), &makeBox<T>,
                        [result](std::shared_ptr<BoxBaseImpl> box, std::exception_ptr error) mutable {
                            if (error)
                                result.fail(error);
                            else
                                result.resolve(std::static_pointer_cast<BoxImpl<T>>(std::move(box)));
                        });
        return result;
    }
    template <class T> std::shared_ptr<BoxImpl<T>> openBox(const std::string& name) {
        return std::static_pointer_cast<BoxImpl<T>>(openBoxWaiting(name, typeid(T), &makeBox<T>));
    }
    // The open box of a name, checked against the value type T.
    template <class T> std::shared_ptr<BoxImpl<T>> box(const std::string& name) {
        return std::static_pointer_cast<BoxImpl<T>>(checkedBox(name, typeid(T)));
    }

    bool isBoxOpen(const std::string& name) const;
    bool isBoxBeingOpened(const std::string& name) const;
    void unregisterBox(const std::string& name);
    BoxBaseImpl* getBoxWithoutCheckInternal(const std::string& name) const override;
    // Finishes all the work asked of every box so far, and what that work starts (a compaction
    // after a write), running their completions here: the results of the operations, the
    // coroutines that await them. Returns when nothing is pending; the boxes stay open. On the
    // owner thread, never from a completion; the end of a run calls it while the callers still
    // exist.
    void finishPendingWork();
    // Closes every open box (at the end of a run or a test), once the openings under way are done,
    // and waits for it; like finishPendingWork, it returns when nothing of any box is pending.
    void closeAll();

    // Box names reach file paths: only lower-case letters, digits and "_", 1 to 64 characters,
    // after lower-casing. Answers the lower-cased name or raises VornError.
    static std::string checkedBoxName(const std::string& name);

    void setFileSystem(std::shared_ptr<FileSystem> fs);
    const std::shared_ptr<FileSystem>& fileSystem() const { return m_fs; }
    // Debug lines reach the log on the owner thread, in order with the results of the work.
    void setDebugLog(DebugLog log);
    void log(const std::string& line) const;
    // How change events reach listeners (for example posted to the UI thread's event loop).
    void setEventDispatcher(ChangeNotifier::Dispatcher dispatcher) { m_dispatcher = std::move(dispatcher); }

    // What the boxes' file work hands back to the owner thread.
    const std::shared_ptr<Completions>& completions() const { return m_completions; }
    // Runs the completions that have come in (the owner's wake-up calls it).
    void runCompletions() { m_completions->run(); }
    // The file thread of a box name, shared by every box object of that name, so that an opening
    // follows the close before it.
    std::shared_ptr<TaskQueue> fileQueue(const std::string& lowerName);

    template <class T> static std::string boxTypeName() {
        if constexpr (std::is_same_v<T, Value>)
            return "dynamic";
        else
            return shortTypeName(typeid(T).name());
    }

private:
    using BoxFactory = std::shared_ptr<BoxBaseImpl> (*)(VornImpl& store, const std::string& lower);
    using Outcome = std::function<void(std::exception_ptr)>;
    using Opened = std::function<void(std::shared_ptr<BoxBaseImpl>, std::exception_ptr)>;
    struct Opening {
        std::vector<Outcome> waiting;
    };
    template <class T>
    static std::shared_ptr<BoxBaseImpl> makeBox(VornImpl& store, const std::string& lower) {
        return std::make_shared<BoxImpl<T>>(lower, store, typeid(T), boxTypeName<T>(), store.m_dispatcher);
    }
    // Answers the open box, checked against the type, through done (at once when it is open).
    void openBoxInternal(const std::string& name, std::type_index type, BoxFactory factory, Opened done);
    std::shared_ptr<BoxBaseImpl> openBoxWaiting(const std::string& name, std::type_index type,
                                                BoxFactory factory);
    std::shared_ptr<BoxBaseImpl> checkedBox(const std::string& name, std::type_index type) const;
    void registerInternalAdapters();
    // Debug lines of the file threads go through the completions.
    DebugLog postedLog() const;

    std::shared_ptr<FileSystem> m_fs;
    std::shared_ptr<DebugLog> m_debugLog;
    ChangeNotifier::Dispatcher m_dispatcher;
    std::shared_ptr<Completions> m_completions;
    std::map<std::string, std::shared_ptr<TaskQueue>> m_queues;
    std::map<std::string, std::shared_ptr<BoxBaseImpl>> m_openBoxes;
    std::map<std::string, std::shared_ptr<Opening>> m_openings;
    std::shared_ptr<BackendManager> m_manager;
    std::optional<std::string> m_homePath;
};

// The one store of the application.
VornImpl& Vorn();

} // namespace vorn
