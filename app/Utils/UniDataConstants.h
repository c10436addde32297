#pragma once

#include <string>

// The six university books built into the application, shown when the backend knows no book of the
// user's university. Read exactly like an answer of the university-books request.
class UniDataConstants {
public:
    // A JSON array of six full catalogue items, written once on first use, with addresses on the
    // configured backend.
    static const std::string& UniDataConstant();
};
