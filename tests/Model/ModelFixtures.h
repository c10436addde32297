#pragma once

#include <string>

// Realistic backend records, each written with its keys in the record's own order and every
// written key present, so that reading and writing back must give the same text.
namespace ModelFixtures {

#define TDL_VALUE(label, id, value)                                                                          \
    "{\"type\":\"literal\",\"property_id\":" #id ",\"property_label\":\"" label "\",\"is_public\":true,"     \
    "\"@value\":\"" value "\"}"

// A full catalogue resource with every key of the full record (both per-use lists included).
inline constexpr const char* fullResource =
    R"({"@context":"https://library.example.org/api-context","@id":"https://library.example.org/api/items/4217",)"
    R"("@type":null,"o:id":4217,"o:is_public":true,)"
    R"("o:owner":{"@id":"https://library.example.org/api/users/3","o:id":3},)"
    R"("o:resource_class":{"@id":"https://library.example.org/api/resource_classes/40","o:id":40},)"
    R"("o:resource_template":{"@id":"https://library.example.org/api/resource_templates/2","o:id":2},)"
    R"("o:thumbnail":null,"o:title":"Principles of Hydrology",)"
    R"("thumbnail_display_urls":{"large":"https://library.example.org/files/large/ab12.jpg",)"
    R"("medium":"https://library.example.org/files/medium/ab12.jpg","square":"https://library.example.org/files/square/ab12.jpg"},)"
    R"("o:created":{"@value":"2023-05-04T09:12:33+00:00","@type":"http://www.w3.org/2001/XMLSchema#dateTime"},)"
    R"("o:modified":{"@value":"2024-01-18T14:02:10+00:00","@type":"http://www.w3.org/2001/XMLSchema#dateTime"},)"
    R"("o:media":[{"@id":"https://library.example.org/api/media/9001","o:id":9001}],)"
    R"("o:site":[{"@id":"https://library.example.org/api/sites/1","o:id":1},{"@id":"https://library.example.org/api/sites/4","o:id":4}],)"
    R"("dcterms:title":[)" TDL_VALUE("Title", 1,
                                     "Principles of Hydrology") R"(],)"
                                                                R"("dcterms:type":[)" TDL_VALUE(
                                                                    "Type", 8,
                                                                    "Text") R"(],)"
                                                                            R"("dcterms:creator":[)" TDL_VALUE("Creator", 2, "R. C. Ward") R"(,)" TDL_VALUE("Creator", 2, "M. Robinson") R"(],)"
                                                                                                                                                                                         R"("dcterms:date":[)" TDL_VALUE("Date", 7, "2000") R"(],)"
                                                                                                                                                                                                                                            R"("dcterms:description":[)" TDL_VALUE("Description", 4, "<p>An introduction to the water cycle.</p>") R"(],)"
                                                                                                                                                                                                                                                                                                                                                   R"("dcterms:format":[)" TDL_VALUE(
                                                                                                                                                                                                                                                                                                                                                       "Format",
                                                                                                                                                                                                                                                                                                                                                       9,
                                                                                                                                                                                                                                                                                                                                                       "application/pdf") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                          R"("dcterms:language":[)" TDL_VALUE("Language",
                                                                                                                                                                                                                                                                                                                                                                                                              12,
                                                                                                                                                                                                                                                                                                                                                                                                              "en") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                    R"("dcterms:publisher":[)" TDL_VALUE("Publisher",
                                                                                                                                                                                                                                                                                                                                                                                                                                                         5, "McGraw-Hill") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                           R"("dcterms:identifier":[)" TDL_VALUE(
                                                                                                                                                                                                                                                                                                                                                                                                                                                                               "Identifier", 10, "HYD-2000-17") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                R"("dcterms:subject":[)" TDL_VALUE("Subject",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   3, "Hydrology") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                   R"("bibo:numPages":[)" TDL_VALUE(
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       "number of pages", 111, "362") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                      R"("bibo:isbn":[)" TDL_VALUE(
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          "ISBN",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          98,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                          "9780077095024") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                           R"("download:samplePages":[)" TDL_VALUE("Sample pages", 201, "1-12") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                R"("tamsel:category":[)" TDL_VALUE("Category", 215, "Earth sciences") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                      R"("tamsel:publicationType":[)" TDL_VALUE("Publication type", 216, "book") R"(],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("o:annotation":[{"@id":"https://library.example.org/api/annotations/77","o:id":77}],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("o-module-access:stats":{"available":3},)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("o-module-access:links":{"thumbnail_urls":{"large":"https://library.example.org/t/l.jpg","medium":null,"square":null},)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("o:thumbnail_urls":{"large":"https://library.example.org/files/large/ab12.jpg","medium":"https://library.example.org/files/medium/ab12.jpg","square":null},)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("samples":{"original":"https://library.example.org/files/sample/ab12.pdf"}},)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("o-module-access:download":{"available":true,"status":"free","url":"https://library.example.org/download/4217",)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("expire":{"date":"2025-06-30 23:59:59.000000","timezone_type":3,"timezone":"UTC"}},)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("o-module-access:media":{"original":{"filesize":7340032,"url":"https://library.example.org/files/original/ab12.pdf"},)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("main":{"filesize":7340032}},)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("o-module-group:group":[{"@id":"https://library.example.org/api/groups/5","o:id":5,"o:name":"Tamsel University"}],)"
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 R"("o:primary_media_size":7340032})";

// One item of a search answer.
inline constexpr const char* searchItem =
    R"({"@id":"https://library.example.org/api/items/4217","o:id":4217,)"
    R"("dcterms:title":[)" TDL_VALUE(
        "Title", 1,
        "Principles of Hydrology") R"(],)"
                                   R"("dcterms:creator":[)" TDL_VALUE(
                                       "Creator", 2,
                                       "R. C. Ward") R"(],)"
                                                     R"("dcterms:description":[)" TDL_VALUE(
                                                         "Description", 4,
                                                         "An introduction to the water "
                                                         "cycle.") R"(],)"
                                                                   R"("dcterms:subject":[)" TDL_VALUE(
                                                                       "Subject", 3,
                                                                       "Hydrology") R"(],)"
                                                                                    R"("bibo:numPages":[)" TDL_VALUE(
                                                                                        "num"
                                                                                        "ber"
                                                                                        " of"
                                                                                        " pa"
                                                                                        "ge"
                                                                                        "s",
                                                                                        111,
                                                                                        "36"
                                                                                        "2") R"(],)"
                                                                                             R"("tamsel:publicationType":[)" TDL_VALUE(
                                                                                                 "Publication"
                                                                                                 " type",
                                                                                                 216,
                                                                                                 "book") R"(],)"
                                                                                                         R"("o-module-access:stats":{"available":3},)"
                                                                                                         R"("o-module-access:links":{"thumbnail_urls":{"large":"https://library.example.org/t/l.jpg","medium":null,"square":null},)"
                                                                                                         R"("o:thumbnail_urls":{"large":"https://library.example.org/files/large/ab12.jpg","medium":null,"square":null},)"
                                                                                                         R"("samples":{"original":"https://library.example.org/files/sample/ab12.pdf"}},)"
                                                                                                         R"("o-module-access:media":{"original":{"filesize":7340032,"url":"https://library.example.org/files/original/ab12.pdf"},)"
                                                                                                         R"("main":{"filesize":3145728}},)"
                                                                                                         R"("o-module-group:group":[{"@id":"https://library.example.org/api/groups/5","o:id":"5","o:name":"Tamsel University"}],)"
                                                                                                         R"("thumbnail_display_urls":{"large":"https://library.example.org/files/large/ab12.jpg","medium":null,"square":null}})";

// One item of the top-picks answer (groups with integer ids, no "thumbnail_display_urls").
inline constexpr const char* topPick =
    R"({"@id":"https://library.example.org/api/items/311","o:id":311,)"
    R"("dcterms:title":[)" TDL_VALUE(
        "Title", 1,
        "Soil Mechanics") R"(],)"
                          R"("dcterms:creator":[)" TDL_VALUE(
                              "Creator", 2,
                              "T. W. Lambe") R"(],)"
                                             R"("dcterms:description":[)" TDL_VALUE(
                                                 "Description", 4,
                                                 "Classic text.") R"(],)"
                                                                  R"("dcterms:subject":[)" TDL_VALUE(
                                                                      "Subject", 3,
                                                                      "Geotechnics") R"(],)"
                                                                                     R"("bibo:numPages":[)" TDL_VALUE(
                                                                                         "number of pages",
                                                                                         111,
                                                                                         "553") R"(],)"
                                                                                                R"("tamsel:publicationType":[)" TDL_VALUE(
                                                                                                    "Publicat"
                                                                                                    "ion "
                                                                                                    "type",
                                                                                                    216,
                                                                                                    "Book") R"(],)"
                                                                                                            R"("o-module-access:stats":{"available":0},)"
                                                                                                            R"("o-module-access:links":{"o:thumbnail_urls":{"large":"https://library.example.org/files/large/cd34.jpg","medium":null,"square":null},)"
                                                                                                            R"("samples":{"original":"https://library.example.org/files/sample/cd34.pdf"}},)"
                                                                                                            R"("o-module-access:media":{"original":{"filesize":15938355,"url":"https://library.example.org/files/original/cd34.pdf"}},)"
                                                                                                            R"("o-module-group:group":[{"@id":"https://library.example.org/api/groups/5","o:id":5,"o:name":"Tamsel University"}]})";

// One recommendation.
inline constexpr const char* recommendation =
    R"({"o:id":902,"o:thumbnail":null,"o:title":"Ocean Acidification",)"
    R"("dcterms:title":[)" TDL_VALUE(
        "Title", 1,
        "Ocean Acidification") R"(],)"
                               R"("dcterms:description":[)" TDL_VALUE(
                                   "Description", 4,
                                   "A review.") R"(],)"
                                                R"("tamsel:publicationType":[)" TDL_VALUE(
                                                    "Publication type", 216,
                                                    "article") R"(],)"
                                                               R"("dcterms:subject":[)" TDL_VALUE(
                                                                   "Subject", 3,
                                                                   "Oceanography") R"(],)"
                                                                                   R"("bibo:numPages":[)" TDL_VALUE(
                                                                                       "number of pages", 111,
                                                                                       "14") R"(],)"
                                                                                             R"("dcterms:creator":[)" TDL_VALUE(
                                                                                                 "Creator", 2,
                                                                                                 "J.-P. "
                                                                                                 "Gattuso") R"(],)"
                                                                                                            R"("o-module-access:links":{"o:thumbnail_urls":{"large":"https://library.example.org/files/large/ef56.jpg","medium":null,"square":null}},)"
                                                                                                            R"("o-module-access:media":{"original":{"filesize":524288,"url":"https://library.example.org/files/original/ef56.pdf"},)"
                                                                                                            R"("main":{"filesize":524288}},)"
                                                                                                            R"("thumbnail_display_urls":{"large":"https://library.example.org/files/large/ef56.jpg","medium":"https://library.example.org/files/medium/ef56.jpg","square":null}})";

#define TDL_ANNOTATION_HEAD(id, title)                                                                           \
    R"({"@context":{"oa":"http://www.w3.org/ns/anno.jsonld","o":"http://omeka.org/s/vocabs/o#"},)"               \
    R"("@id":"https://library.example.org/api/annotations/)" #id R"(","@type":"o:Annotation","o:id":)" #id       \
    R"(,"o:is_public":false,"o:owner":{"@id":"https://library.example.org/api/users/3","o:id":3},)"              \
    R"("o:resource_class":{"@id":"https://library.example.org/api/resource_classes/100","o:id":100},)"           \
    R"("o:thumbnail":null,"o:title":")" title R"(",)"                                                            \
    R"("o:created":{"@value":"2024-03-02T08:00:00+00:00","@type":"http://www.w3.org/2001/XMLSchema#dateTime"},)" \
    R"("o:modified":{"@value":"2024-03-02T08:00:00+00:00","@type":"http://www.w3.org/2001/XMLSchema#dateTime"},)"

#define TDL_TARGET(itemId)                                                                                         \
    R"("oa:hasTarget":[{"oa:hasSource":[{"type":"resource:item","property_id":183,"property_label":"has source",)" \
    R"("is_public":true,"@id":"https://library.example.org/api/items/)" #itemId                                    \
    R"(","value_resource_id":)" #itemId                                                                            \
    R"(,"value_resource_name":"items","url":null,"display_title":"Principles of Hydrology",)"                      \
    R"("thumbnail_url":"https://library.example.org/files/square/ab12.jpg","thumbnail_title":"ab12.pdf","thumbnail_type":"application/pdf"}]}],)"

// A favourite ("bookmarking") with its target source in the favourite use: no "tamsel:category".
inline constexpr const char* favorite =
    TDL_ANNOTATION_HEAD(5120, "Favourite") R"("oa:hasBody":[{"rdf:value":[)" TDL_VALUE("value", 186, "1") R"(],"curation:category":[)" TDL_VALUE(
        "Category", 190,
        "fav") R"(]}],)" TDL_TARGET(4217) R"("oa:motivatedBy":[{"type":"customvocab:3","property_id":191,"property_label":"motivated by","is_public":true,"@value":"bookmarking"}],)"
                                          R"("target_sources":[{"@context":null,"@id":"https://library.example.org/api/items/4217","@type":null,"o:id":4217,)"
                                          R"("o:is_public":true,"o:thumbnail":null,"o:title":"Principles of Hydrology",)"
                                          R"("dcterms:title":[)" TDL_VALUE(
                                              "Title", 1,
                                              "Principles of Hydrology") R"(],)"
                                                                         R"("dcterms:creator":[)" TDL_VALUE(
                                                                             "Creator", 2,
                                                                             "R. C. Ward") R"(],)"
                                                                                           R"("bibo:isbn":[)" TDL_VALUE(
                                                                                               "ISBN", 98,
                                                                                               "978007709502"
                                                                                               "4") R"(],)"
                                                                                                    R"("tamsel:publicationType":[)" TDL_VALUE(
                                                                                                        "Publ"
                                                                                                        "icat"
                                                                                                        "ion "
                                                                                                        "typ"
                                                                                                        "e",
                                                                                                        216,
                                                                                                        "boo"
                                                                                                        "k") R"(],)"
                                                                                                             R"("o-module-access:links":{"o:thumbnail_urls":{"large":"https://library.example.org/files/large/ab12.jpg","medium":null,"square":null}},)"
                                                                                                             R"("o-module-access:media":{"original":{"filesize":7340032,"url":"https://library.example.org/files/original/ab12.pdf"}},)"
                                                                                                             R"("o:primary_media_size":7340032}]})";

// A reading-list entry ("describing") with its target source in the reading-list use: no "dcterms:title".
inline constexpr const char* readingListEntry =
    TDL_ANNOTATION_HEAD(5121, "Thesis sources") R"("oa:hasBody":[{"rdf:value":[)" TDL_VALUE("value", 186, "1") R"(],"curation:category":[)" TDL_VALUE(
        "Category", 190,
        "Thesis sources") R"(]}],)" TDL_TARGET(4217) R"("oa:motivatedBy":[{"type":"customvocab:3","property_id":191,"property_label":"motivated by","is_public":true,"@value":"describing"}],)"
                                                     R"("target_sources":[{"@context":null,"@id":"https://library.example.org/api/items/4217","@type":null,"o:id":4217,)"
                                                     R"("o:is_public":true,"o:thumbnail":null,"o:title":"Principles of Hydrology",)"
                                                     R"("thumbnail_display_urls":{"large":"https://library.example.org/files/large/ab12.jpg","medium":null,"square":null},)"
                                                     R"("dcterms:creator":[)" TDL_VALUE(
                                                         "Creator", 2,
                                                         "R. C. Ward") R"(],)"
                                                                       R"("tamsel:category":[)" TDL_VALUE(
                                                                           "Category", 215,
                                                                           "Earth sciences") R"(],)"
                                                                                             R"("tamsel:publicationType":[)" TDL_VALUE(
                                                                                                 "Publication"
                                                                                                 " type",
                                                                                                 216,
                                                                                                 "book") R"(],)"
                                                                                                         R"("o:primary_media_size":null}]})";

// A rating ("assessing").
inline constexpr const char* rating =
    TDL_ANNOTATION_HEAD(5122, "Rating") R"("oa:hasBody":[{"rdf:value":[)" TDL_VALUE("value", 186, "4") R"(],"dcterms:format":[)" TDL_VALUE(
        "Format", 9,
        "type: xs:positiveInteger, start: 1, end: "
        "5") R"(]}],)" TDL_TARGET(4217) R"("oa:motivatedBy":[{"type":"customvocab:3","property_id":191,"property_label":"motivated by","is_public":true,"@value":"assessing"}]})";

// A review ("commenting").
inline constexpr const char* comment =
    TDL_ANNOTATION_HEAD(5123, "Review") R"("oa:hasBody":[{"rdf:value":[)" TDL_VALUE(
        "value", 186,
        "Clear and thorough; the exercises help.") R"(]}],)" TDL_TARGET(4217) R"("oa:motivatedBy":[{"type":"customvocab:3","property_id":191,"property_label":"motivated by","is_public":true,"@value":"commenting"}]})";

// One entry of the downloads list, holding the full resource.
inline const std::string download =
    std::string(
        R"({"@context":"https://library.example.org/api-context","@id":"https://library.example.org/api/downloads/61",)"
        R"("@type":"o-module-access:Download","o:id":61,"o:status":"done","o:resource":)") +
    fullResource +
    R"(,"o:owner":{"@id":"https://library.example.org/api/users/3","o:id":3},)"
    R"("o-module-access:expire":{"@value":"2025-06-30T23:59:59+00:00","@type":"http://www.w3.org/2001/XMLSchema#dateTime"},)"
    R"("o-module-access:log":[{"action":"download","date":"2024-03-02 08:00:00","user":"3","site":"1"}],)"
    R"("o:created":{"@value":"2024-03-02T08:00:00+00:00","@type":"http://www.w3.org/2001/XMLSchema#dateTime"},)"
    R"("o:modified":{"@value":"2024-03-02T08:00:00+00:00","@type":"http://www.w3.org/2001/XMLSchema#dateTime"}})";

#undef TDL_TARGET
#undef TDL_ANNOTATION_HEAD
#undef TDL_VALUE

} // namespace ModelFixtures
