#pragma once

#include <string>
#include <vector>

namespace host {

// What the engine is to run: its assets folder, ICU data file and the application library, all
// inside one project folder, and the application's entry arguments. A relative folder is
// resolved by the engine against the folder that holds the executable.
class EngineProject {
public:
    explicit EngineProject(const std::u16string& folder);

    std::u16string assetsPath;
    std::u16string icuDataPath;
    std::u16string applicationLibraryPath;
    // Empty: the engine runs the application library's default entry.
    std::string entryPointName;
    std::vector<std::string> entryArguments;

    static constexpr char16_t kAssetsFolderName[] = u"assets";
};

} // namespace host
