/*
 * Builds, as one compact JSON string, a list of item records in the shape an item API answers
 * with, one per entry of the fixed kBooks table. record() turns each entry into an object whose
 * links all start at the backend origin, and the small helpers build the repeated property shapes.
 * The string is built on the first call to UniDataConstant() and kept for the run. Because
 * ordered_json keeps insertion order, the keys come out in the order they are set here.
 */
#include "UniDataConstants.h"

#include "BackendAddress.h"

#include <nlohmann/json.hpp>

namespace {
using Json = nlohmann::ordered_json;

// One literal property value; "@value" is written last because ordered_json keeps insertion order.
Json valueObject(int propertyId, const char* label, const char* value) {
    return Json{{"type", "literal"},
                {"property_id", propertyId},
                {"property_label", label},
                {"is_public", true},
                {"@value", value}};
}

// A property holding a single value, as a one-element array.
Json one(int propertyId, const char* label, const char* value) {
    return Json::array({valueObject(propertyId, label, value)});
}

// A property with no value, written as "[[]]", an array that holds one empty array.
Json emptyNested() {
    return Json::array({Json::array()});
}

// One row of the fixed catalogue. hash names the thumbnail and file links, pages reaches only
// "dcterms:format", and numPagesNull chooses what "bibo:numPages" holds.
struct Book {
    int id;
    const char* title;
    const char* description;
    const char* creator;
    const char* subject;
    const char* year;
    int pages;
    bool numPagesNull;
    const char* file;
    const char* hash;
    long size;
    int owner;
    int resourceClass;
    int group;
    int media;
    const char* created;
};

// The dumped list keeps this order.
const Book kBooks[] = {
    {2101, "Essentials of Human Physiology",
     "An introduction to the functions of the human body for first-year students.", "Margaret Hale",
     "Physiology", "2016", 412, false, "human-physiology.pdf", "3f1c9a7be24d05a18c6e0f7d2b9a4c1e8d5f6a70",
     8421377, 2, 40, 11, 5101, "2017-10-30 22:45:31"},
    {2102, "Principles of Medical Microbiology",
     "Bacteria, viruses, fungi and parasites of medical importance.", "Daniel Osei", "Microbiology", "2018",
     536, true, "medical-microbiology.pdf", "a7d2e91c04b36f58e1c9d0a2b7f4e6c3d8a1b5f9", 11280544, 2, 40, 11,
     5102, "2018-02-14 09:12:05"},
    {2103, "Clinical Anatomy for Students", "Regional anatomy with clinical notes and review questions.",
     "Ines Carvalho", "Anatomy", "2015", 688, true, "clinical-anatomy.pdf",
     "c4b8f17e2a95d03c6e1f8a7b2d9c4e0f5a6b3d81", 15732901, 3, 41, 12, 5103, "2018-05-03 14:30:47"},
    {2104, "Foundations of Biochemistry", "Molecules of life, metabolism and its regulation.", "Kofi Asante",
     "Biochemistry", "2019", 498, false, "foundations-biochemistry.pdf",
     "e09a3c6d7b1f4e82a5c0d9b8f3e7a1c6b4d2f058", 9964120, 3, 41, 13, 5104, "2019-08-21 11:02:19"},
    {2105, "Introduction to Pharmacology", "Drug actions, dosage and the main drug classes in clinical use.",
     "Sarah Lindqvist", "Pharmacology", "2020", 364, false, "intro-pharmacology.pdf",
     "5b7e0d2c9a4f1e63b8c7d0a5e2f9b1c4d6a3e870", 7310288, 2, 40, 13, 5105, "2020-01-09 16:44:02"},
    {2106, "Genetics in Medicine", "Inheritance, genomic medicine and genetic counselling.", "Haruto Sato",
     "Genetics", "2021", 452, false, "genetics-medicine.pdf", "9d4c2b7e1a0f3e58c6b9d8a7f2e1c0b5a4d3e6f7",
     10048652, 3, 41, 12, 5106, "2021-06-17 08:25:36"},
};

// Builds one item. Each link is base followed by a path, so for base B and id 2101 the "@id" is B
// + "/api/items/2101".
Json record(const Book& book, const std::string& base) {
    const std::string id = std::to_string(book.id);
    const std::string hash = book.hash;
    const std::string dateType = "http://www.w3.org/2001/XMLSchema#dateTime";
    Json json;
    json["@context"] = base + "/api-context";
    json["@id"] = base + "/api/items/" + id;
    json["@type"] = "o:Item";
    json["o:id"] = book.id;
    json["o:is_public"] = true;
    // Owner, resource class and media are references, each written as {"@id", "o:id"}.
    json["o:owner"] = Json{{"@id", base + "/api/users/" + std::to_string(book.owner)}, {"o:id", book.owner}};
    json["o:resource_class"] =
        Json{{"@id", base + "/api/resource_classes/" + std::to_string(book.resourceClass)},
             {"o:id", book.resourceClass}};
    json["o:resource_template"] = nullptr;
    json["o:thumbnail"] = nullptr;
    json["o:title"] = book.title;
    json["thumbnail_display_urls"] = Json{{"large", base + "/files/large/" + hash + ".jpg"},
                                          {"medium", base + "/files/medium/" + hash + ".jpg"},
                                          {"square", base + "/files/square/" + hash + ".jpg"}};
    json["o:created"] = Json{{"@value", book.created}, {"@type", dateType}};
    // Set from the same value as "o:created", so the two dates are always equal.
    json["o:modified"] = Json{{"@value", book.created}, {"@type", dateType}};
    json["o:media"] =
        Json::array({Json{{"@id", base + "/api/media/" + std::to_string(book.media)}, {"o:id", book.media}}});
    json["o:item_set"] = Json::array();
    json["o:site"] = Json::array();
    json["dcterms:title"] = one(1, "Title", book.title);
    json["dcterms:description"] = one(4, "Description", book.description);
    json["tamsel:isExternal"] = emptyNested();
    json["dcterms:identifier"] = one(10, "Identifier", book.file);
    json["dcterms:type"] = one(8, "Type", "bibo:Book");
    json["tamsel:publicationType"] = one(202, "Publication type", "book");
    json["dcterms:language"] = one(12, "Language", "English");
    json["dcterms:subject"] = one(3, "Subject", book.subject);
    // Null when numPagesNull is set; otherwise a one-value list holding an empty literal.
    json["bibo:numPages"] = book.numPagesNull ? Json(nullptr) : one(106, "number of pages", "");
    json["bibo:pageStart"] = emptyNested();
    json["dcterms:creator"] = one(2, "Creator", book.creator);
    json["dcterms:date"] = one(7, "Date", book.year);
    json["bibo:issn"] = emptyNested();
    json["bibo:volume"] = emptyNested();
    json["bibo:issue"] = emptyNested();
    json["dcterms:isPartOf"] = emptyNested();
    // The page count appears here, so 412 becomes "412 pages". c_str() is read before the
    // temporary string dies at the end of the full expression.
    json["dcterms:format"] = one(9, "Format", (std::to_string(book.pages) + " pages").c_str());
    // All three file variants share the same filesize and hash and differ only in the path folder;
    // "main" has no url.
    json["o-module-access:media"] =
        Json{{"original", Json{{"filesize", book.size}, {"url", base + "/files/original/" + hash + ".pdf"}}},
             {"median", Json{{"filesize", book.size}, {"url", base + "/files/median/" + hash + ".pdf"}}},
             {"low", Json{{"filesize", book.size}, {"url", base + "/files/low/" + hash + ".pdf"}}},
             {"main", Json{{"filesize", book.size}}}};
    // Here "o:id" holds the group's link as a string, not a number.
    json["o-module-group:group"] = Json{
        {"o:id", base + "/api/groups/" + std::to_string(book.group)}, {"o:name", "UNI"}, {"o:comment", ""}};
    return json;
}
} // namespace

const std::string& UniDataConstants::UniDataConstant() {
    // Initialised once, on the first call, through a function-local static; later calls get the
    // same string, even if the origin changes after that.
    static const std::string text = [] {
        // FullyEncoded keeps any escapes in the origin, so the links carry them as they are.
        const std::string base = BackendAddress::origin().toString(QUrl::FullyEncoded).toStdString();
        Json list = Json::array();
        for (const Book& book : kBooks)
            list.push_back(record(book, base));
        // dump() with no indent gives one compact line.
        return list.dump();
    }();
    return text;
}
