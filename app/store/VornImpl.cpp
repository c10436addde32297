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
    for (auto& c : name)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return name;
}
} // namespace

VornImpl::VornImpl(std::shared_ptr<FileSystem> fs)
    : TypeRegistryImpl([this](const std::string& line) { log(line); }), m_fs(std::move(fs)),
      m_debugLog(&writeToDebugConsole) {
    registerInternalAdapters();
}

VornImpl::~VornImpl() {
    try {
        closeAll();
    } catch (...) {
    }
}

void VornImpl::registerInternalAdapters() {
    registerAdapter(DateTimeWithTimezoneAdapter(), true);
    registerAdapter(DateTimeAdapter(), true);
    registerAdapter(BigIntAdapter(), true);
}

void VornImpl::log(const std::string& line) const {
    if (m_debugLog)
        m_debugLog(line);
}

void VornImpl::setDebugLog(DebugLog log) {
    m_debugLog = std::move(log);
}

void VornImpl::setFileSystem(std::shared_ptr<FileSystem> fs) {
    m_fs = std::move(fs);
    if (m_manager)
        m_manager = BackendManager::select(m_fs, [this](const std::string& line) { log(line); });
}

void VornImpl::init(const std::string& path) {
    m_homePath = path;
    m_manager = BackendManager::select(m_fs, [this](const std::string& line) { log(line); });
}

std::string VornImpl::checkedBoxName(const std::string& name) {
    const std::string lower = lowerCased(name);
    bool valid = !lower.empty() && lower.size() <= 64;
    for (const char c : lower)
        valid = valid && ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
    if (!valid)
        throw VornError("Invalid box name \"" + name +
                        "\": use letters, digits and \"_\" only, at most 64 characters.");
    return lower;
}

std::shared_ptr<BoxBaseImpl> VornImpl::openBoxInternal(const std::string& name, std::type_index type,
                                                       const std::string&, const BoxFactory& factory) {
    const std::string lower = checkedBoxName(name);
    if (m_openBoxes.count(lower))
        return checkedBox(lower, type);

    m_boxesBeingOpened.insert(lower);
    std::shared_ptr<BoxBaseImpl> box;
    try {
        if (!m_manager)
            m_manager = BackendManager::select(m_fs, [this](const std::string& line) { log(line); });
        auto backend = m_manager->open(lower, m_homePath);
        box = factory(lower, std::move(backend));
        box->initialize();
        m_openBoxes[lower] = box;
    } catch (...) {
        if (box) {
            try {
                box->close();
            } catch (...) {
            }
        }
        m_boxesBeingOpened.erase(lower);
        throw;
    }
    m_boxesBeingOpened.erase(lower);
    return box;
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
    return m_boxesBeingOpened.count(lowerCased(name)) != 0;
}

void VornImpl::unregisterBox(const std::string& name) {
    const std::string lower = lowerCased(name);
    m_boxesBeingOpened.erase(lower);
    m_openBoxes.erase(lower);
}

BoxBaseImpl* VornImpl::getBoxWithoutCheckInternal(const std::string& name) const {
    const auto it = m_openBoxes.find(lowerCased(name));
    return it == m_openBoxes.end() ? nullptr : it->second.get();
}

void VornImpl::closeAll() {
    std::vector<std::shared_ptr<BoxBaseImpl>> boxes;
    for (const auto& [name, box] : m_openBoxes)
        boxes.push_back(box);
    std::exception_ptr error;
    for (const auto& box : boxes) {
        try {
            box->close();
        } catch (...) {
            if (!error)
                error = std::current_exception();
        }
    }
    if (error)
        std::rethrow_exception(error);
}

VornImpl& Vorn() {
    static VornImpl instance;
    return instance;
}

} // namespace vorn
