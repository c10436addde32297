#pragma once

#include "store/Record.h"
#include "store/StoredBytes.h"

#include <string>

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
    // The document. Read from a box it stays in the box file until load() reads it, so that a
    // list of stored books does not hold their documents.
    vorn::StoredBytes fileBytes;
};
