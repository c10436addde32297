#pragma once

#include "store/BackendManager.h"
#include "store/BoxImpl.h"
#include "store/ChangeNotifier.h"
#include "store/FileSystem.h"
#include "store/TypeRegistryImpl.h"
#include "store/VornError.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>

namespace vorn {

// The root of the local box store: its type registry, its home directory and the boxes that are
// open. Operations run on the caller's thread and return when their file work has finished.
class VornImpl : public TypeRegistryImpl, public BoxLookup {
public:
    explicit VornImpl(std::shared_ptr<FileSystem> fs = FileSystem::platform());
    ~VornImpl() override;
    VornImpl(const VornImpl&) = delete;
    VornImpl& operator=(const VornImpl&) = delete;

    // Sets the directory of all box files; nothing is checked or created yet.
    void init(const std::string& path);
    const std::optional<std::string>& homePath() const { return m_homePath; }

    // Opens the box of a name (case-insensitive) with the value type T, or answers it when it is open.
    template <class T> std::shared_ptr<BoxImpl<T>> openBox(const std::string& name) {
        auto box =
            openBoxInternal(name, typeid(T), boxTypeName<T>(), [this](std::string lower, auto backend) {
                return std::make_shared<BoxImpl<T>>(std::move(lower), *this, std::move(backend), typeid(T),
                                                    boxTypeName<T>(), m_dispatcher);
            });
        return std::static_pointer_cast<BoxImpl<T>>(box);
    }
    // The open box of a name, checked against the value type T.
    template <class T> std::shared_ptr<BoxImpl<T>> box(const std::string& name) {
        return std::static_pointer_cast<BoxImpl<T>>(checkedBox(name, typeid(T)));
    }

    bool isBoxOpen(const std::string& name) const;
    bool isBoxBeingOpened(const std::string& name) const;
    void unregisterBox(const std::string& name);
    BoxBaseImpl* getBoxWithoutCheckInternal(const std::string& name) const override;
    const BoxLookup* boxLookup() const override { return this; }
    // Closes every open box (at the end of a run or a test).
    void closeAll();

    // Box names reach file paths: only lower-case letters, digits and "_", 1 to 64 characters,
    // after lower-casing. Answers the lower-cased name or raises VornError.
    static std::string checkedBoxName(const std::string& name);

    void setFileSystem(std::shared_ptr<FileSystem> fs);
    const std::shared_ptr<FileSystem>& fileSystem() const { return m_fs; }
    void setDebugLog(DebugLog log);
    void log(const std::string& line) const;
    // How change events reach listeners (for example posted to the UI thread's event loop).
    void setEventDispatcher(ChangeNotifier::Dispatcher dispatcher) { m_dispatcher = std::move(dispatcher); }

    template <class T> static std::string boxTypeName() {
        if constexpr (std::is_same_v<T, Value>)
            return "dynamic";
        else
            return shortTypeName(typeid(T).name());
    }

private:
    using BoxFactory =
        std::function<std::shared_ptr<BoxBaseImpl>(std::string, std::unique_ptr<StorageBackend>)>;
    std::shared_ptr<BoxBaseImpl> openBoxInternal(const std::string& name, std::type_index type,
                                                 const std::string& typeName, const BoxFactory& factory);
    std::shared_ptr<BoxBaseImpl> checkedBox(const std::string& name, std::type_index type) const;
    void registerInternalAdapters();

    std::shared_ptr<FileSystem> m_fs;
    DebugLog m_debugLog;
    ChangeNotifier::Dispatcher m_dispatcher;
    std::map<std::string, std::shared_ptr<BoxBaseImpl>> m_openBoxes;
    std::set<std::string> m_boxesBeingOpened;
    std::unique_ptr<BackendManager> m_manager;
    std::optional<std::string> m_homePath;
};

// The one store of the application.
VornImpl& Vorn();

} // namespace vorn
