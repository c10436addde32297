#pragma once

#include "store/Record.h"

#include <cstdint>
#include <string>
#include <vector>

// A downloaded book kept in the box "bookshelfDatabase": the document with the catalogue fields
// needed to list and reopen it. Built once and shared as std::shared_ptr<const BookInfo>.
class BookInfo : public vorn::Record {
public:
    std::string id;
    std::string title;
    std::string author;
    std::string thumbnail;
    std::string description;
    std::string size;
    std::string totalPages;
    std::string link;
    std::string subject;
    std::string sampleLink;
    std::string slot10; // opaque: written empty, read back and kept
    std::string location;
    std::string publicationType;
    std::vector<std::uint8_t> fileBytes;
};
