#pragma once

#include "store/FileSystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

// What a box keeps beside its data file between openings ("<box>.vorn.checked"): the stamp of the
// data file when every frame in it had passed its CRC, and the first bytes of its large frames (all
// but the stored document that ends each of them). An opening that finds the data file with that
// stamp takes the large frames from here and leaves their documents unread (their CRC is checked
// whenever a document is read); any other data file, or a check file that does not read back
// whole, is ignored, and the opening checks every frame again. It is a cache: the box file format
// does not change, and losing the check file costs one full check.
class CheckFile {
public:
    struct Head {
        std::int64_t offset = 0; // of the frame in the data file
        std::uint32_t frameLength = 0;
        std::vector<std::uint8_t> bytes; // the frame's bytes before its document
        friend bool operator==(const Head&, const Head&) = default;
    };
    struct Contents {
        bool found = false;                     // a check file was there
        std::optional<std::vector<Head>> heads; // when it holds for the data file as it is
    };

    static std::string pathFor(const std::string& dataPath);
    // Reads the check file; it holds when it was written for a data file of this stamp and
    // length. Never raises: a check file that cannot be read does not hold.
    static Contents read(FileSystem& fs, const std::string& path, const FileStamp& stamp,
                         std::uint64_t length);
    // Writes the check file for a data file of this stamp and length whose every frame is good.
    static void write(FileSystem& fs, const std::string& path, const FileStamp& stamp, std::uint64_t length,
                      const std::vector<Head>& heads);
};

} // namespace vorn
