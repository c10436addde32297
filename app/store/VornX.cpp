/*
 * Finds the user's Documents folder and initialises a store there. On Windows, documentsFolder
 * asks the known-folder API and converts its UTF-16 path to UTF-8. Elsewhere it reads
 * XDG_DOCUMENTS_DIR from user-dirs.dirs under the XDG config home and falls back to
 * $HOME/Documents. initInDocuments prefers a given path, then that folder, and raises VornError
 * when both are empty.
 */
#include "store/VornX.h"

#include "store/VornError.h"
#include "store/VornImpl.h"

#include <cstdlib>
#include <fstream>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first: the other two need its macros.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace vorn {

namespace {

#if !defined(_WIN32)
// An unset variable and an empty one both give an empty string.
std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// XDG_DOCUMENTS_DIR of user-dirs.dirs, with $HOME expanded.
std::string xdgDocumentsDir(const std::string& home) {
    // The config home is $HOME/.config when XDG_CONFIG_HOME is unset or empty.
    std::string configHome = env("XDG_CONFIG_HOME");
    if (configHome.empty())
        configHome = home + "/.config";
    // A missing file leaves the stream failed, so the loop never runs and an empty string is
    // returned.
    std::ifstream in(configHome + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const std::string prefix = "XDG_DOCUMENTS_DIR=";
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::string value = line.substr(prefix.size());
        // A line such as XDG_DOCUMENTS_DIR="$HOME/Docs" loses its quotes and becomes /home/u/Docs
        // when home is /home/u.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // Only absolute paths are accepted; an empty or relative value moves on to later lines and
        // finally to the caller's fallback.
        if (!value.empty() && value.front() == '/')
            return value;
    }
    return {};
}
#endif

} // namespace

std::string VornX::documentsFolder() {
#if defined(_WIN32)
    PWSTR wide = nullptr;
    std::string result;
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &wide)) && wide) {
        // The first call, with no buffer, returns the size including the terminating null, so n -
        // 1 characters are kept; an n of 1 means an empty path and leaves result empty.
        const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        if (n > 1) {
            result.resize(static_cast<std::size_t>(n - 1));
            ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, result.data(), n, nullptr, nullptr);
        }
    }
    ::CoTaskMemFree(wide);
    return result;
#else
    const std::string home = env("HOME");
    if (home.empty())
        return {};
    const std::string xdg = xdgDocumentsDir(home);
    // Without a usable XDG entry the folder is $HOME/Documents, even if it does not exist.
    return xdg.empty() ? home + "/Documents" : xdg;
#endif
}

void VornX::initInDocuments(const std::string& documentsPath) {
    initInDocuments(Vorn(), documentsPath);
}

void VornX::initInDocuments(VornImpl& store, const std::string& documentsPath) {
    // An explicit path wins, and the platform is asked only when the path is empty.
    const std::string folder = documentsPath.empty() ? documentsFolder() : documentsPath;
    if (folder.empty())
        throw VornError("Could not find the user's Documents folder.");
    store.init(folder);
}

} // namespace vorn
