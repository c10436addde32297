#pragma once

#include <string>

namespace vorn {

class VornImpl;

// Start-up helpers of the store.
class VornX {
public:
    // Makes the user's Documents folder the home of all box files. The application passes the
    // folder its toolkit reports; with an empty path the platform is asked (XDG_DOCUMENTS_DIR,
    // else ~/Documents; on Windows the Documents known folder). Raises VornError when no folder
    // can be found. Opens no box.
    static void initInDocuments(const std::string& documentsPath = {});
    static void initInDocuments(VornImpl& store, const std::string& documentsPath = {});
    // The platform's Documents folder of the user, or an empty string.
    static std::string documentsFolder();
};

} // namespace vorn
