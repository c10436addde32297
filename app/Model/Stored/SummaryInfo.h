#pragma once

#include "store/Record.h"

#include <string>

// An AI summary of a book kept in the box "tamsel_summaries".
class SummaryInfo : public vorn::Record {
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
    std::string publicationType;
    std::string summary; // Markdown, exactly as the backend returned it
};
