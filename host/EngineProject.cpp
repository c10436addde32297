/*
 * Builds the three engine paths by joining the project folder, the platform's path separator and a
 * fixed file or folder name.
 */
#include "EngineProject.h"

namespace host {

namespace {
#ifdef _WIN32
constexpr char16_t kSeparator = u'\\';
#else
constexpr char16_t kSeparator = u'/';
#endif
} // namespace

EngineProject::EngineProject(const std::u16string& folder)
    : assetsPath(folder + kSeparator + kAssetsFolderName), icuDataPath(folder + kSeparator + u"icudtl.dat"),
      applicationLibraryPath(folder + kSeparator + u"app.so") {}

} // namespace host
