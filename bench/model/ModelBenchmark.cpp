// Reads a generated search answer into records and writes it back, and times the same work done
// by a bare nlohmann::ordered_json parse and dump of the same bytes.
//
//   tdl_bench_model [--items N] [--rounds R]
//
// Targets: reading into records at most 1.5 x the bare parse; writing back at most 1.5 x the bare dump.
#include "Model/AnswerParser.h"
#include "Model/SearchItemModel.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using Model::Json;

namespace {

// One property value as a single-element array holding a literal object, the shape every property
// field takes in the generated answer.
Json value(const char* label, int propertyId, const std::string& text) {
    Json object = Json::object();
    object["type"] = "literal";
    object["property_id"] = propertyId;
    object["property_label"] = label;
    object["is_public"] = true;
    object["@value"] = text;
    return Json::array({object});
}

// Three thumbnail links. When random() % 4 is 0 the square link is null, so the reader meets both
// a string and a null there. Every call draws from random, so the order of calls fixes the output.
Json thumbnails(const std::string& base, std::mt19937& random) {
    Json set = Json::object();
    set["large"] = base + "/files/large/" + std::to_string(random()) + ".jpg";
    set["medium"] = base + "/files/medium/" + std::to_string(random()) + ".jpg";
    set["square"] =
        random() % 4 == 0 ? Json() : Json(base + "/files/square/" + std::to_string(random()) + ".jpg");
    return set;
}

// Joins count words from the fixed list with single spaces; the accented entries put multi-byte
// UTF-8 into the text.
std::string words(std::mt19937& random, int count) {
    static const char* vocabulary[] = {"water",    "cycle",        "soil",     "climate", "analysis",
                                       "methods",  "introduction", "advanced", "systems", "theory",
                                       "practice", "études",       "modèles",  "data",    "urban",
                                       "coastal",  "energy",       "policy",   "history", "review"};
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i ? " " : "") + std::string(vocabulary[random() % std::size(vocabulary)]);
    }
    return text;
}

// A search answer of realistic items: value lists, covers, media, stats and groups.
std::string searchAnswer(int items) {
    // The fixed seed gives the same bytes for the same item count on every run, so timings of
    // different runs compare.
    std::mt19937 random(1234);
    const std::string base = "https://library.example.org";
    Json answer = Json::array();
    for (int i = 0; i < items; ++i) {
        const int id = 1000 + i;
        Json item = Json::object();
        item["@context"] = base + "/api-context";
        item["@id"] = base + "/api/items/" + std::to_string(id);
        item["@type"] = Json::array({"o:Item", "bibo:Book"});
        item["o:id"] = id;
        item["o:is_public"] = true;
        item["o:title"] = words(random, 4);
        item["dcterms:title"] = value("Title", 1, words(random, 4));
        item["dcterms:creator"] = value("Creator", 2, words(random, 2));
        // Descriptions are 40 to 119 words long (40 + random() % 80), wrapped in a paragraph tag.
        item["dcterms:description"] =
            value("Description", 4, "<p>" + words(random, 40 + static_cast<int>(random() % 80)) + "</p>");
        item["dcterms:subject"] = value("Subject", 3, words(random, 2));
        item["bibo:numPages"] = value("number of pages", 111, std::to_string(20 + random() % 800));
        // random() % 3 is non-zero two times in three, so about two thirds of the items are books.
        item["tamsel:publicationType"] = value("Publication type", 216, random() % 3 ? "book" : "article");
        item["o-module-access:stats"] = {{"available", static_cast<int>(random() % 5)}};
        Json links = Json::object();
        links["thumbnail_urls"] = thumbnails(base, random);
        links["o:thumbnail_urls"] = thumbnails(base, random);
        links["samples"] = {{"original", base + "/files/sample/" + std::to_string(id) + ".pdf"}};
        item["o-module-access:links"] = links;
        Json media = Json::object();
        media["original"] = {{"filesize", static_cast<std::int64_t>(random() % 50000000)},
                             {"url", base + "/files/original/" + std::to_string(id) + ".pdf"}};
        media["main"] = {{"filesize", static_cast<std::int64_t>(random() % 50000000)}};
        item["o-module-access:media"] = media;
        Json group = {{"@id", base + "/api/groups/5"}, {"o:id", 5}, {"o:name", "Tamsel University"}};
        // Every tenth item carries its group as a bare object and the others as a one-element
        // array, so the reader meets both forms.
        item["o-module-group:group"] = i % 10 == 0 ? group : Json::array({group});
        item["thumbnail_display_urls"] = thumbnails(base, random);
        answer.push_back(item);
    }
    return answer.dump();
}

struct Timing {
    double fastest; // ms: the least disturbed round on a shared machine
    double median;  // ms
};

// Runs work rounds times and returns the fastest time and the upper median. For example, four
// rounds timed 5, 3, 9 and 4 ms sort to 3, 4, 5, 9, giving fastest 3 and median times[2] = 5.
// rounds must be at least 1, which main ensures.
template <class Work> Timing measure(int rounds, Work&& work) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

void report(const char* what, const Timing& timing, const Timing* base, const char* baseName) {
    std::printf("%-22s fastest %8.3f ms  median %8.3f ms", what, timing.fastest, timing.median);
    if (base != nullptr) {
        std::printf("   %.2f x / %.2f x %s (target <= 1.50)", timing.fastest / base->fastest,
                    timing.median / base->median, baseName);
    }
    std::printf("\n");
}

// Keeps the optimiser from dropping the work.
volatile std::size_t sink = 0;

} // namespace

int main(int argc, char** argv) {
    int items = 1000;
    int rounds = 40;
    // Flags are read in pairs, so a trailing flag without a value is ignored, and an unknown flag
    // also skips the word after it.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--items") == 0) {
            items = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::atoi(argv[i + 1]);
        }
    }
    // atoi gives 0 for text that is not a number, so such values are rejected here as well.
    if (items < 1 || rounds < 1) {
        std::fprintf(stderr, "usage: tdl_bench_model [--items N] [--rounds R]\n");
        return 2;
    }

    const std::string text = searchAnswer(items);
    // Parsed once, outside any timing, so the bare dump below measures dumping alone.
    const Json parsed = Json::parse(text);
    const std::vector<Model::SearchItemModel> records = Model::searchItemModelFromJson(text);
    // Checks that every item became a record before anything is timed; a reader that dropped items
    // would otherwise look faster.
    if (records.size() != static_cast<std::size_t>(items)) {
        std::fprintf(stderr, "read %zu records, expected %d\n", records.size(), items);
        return 1;
    }
    // The answer text written back record by record: each record's toJson dumped in turn. This is
    // the same text as dumping one array of all records, without holding the whole tree at once.
    const auto writeBack = [&records] {
        // Commas go only between records, so N records give N - 1 commas inside the brackets.
        std::string written = "[";
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (i > 0) {
                written += ',';
            }
            written += records[i].toJson().dump();
        }
        written += ']';
        return written;
    };
    // The same text from one tree of all records.
    const auto writeBackAsOneTree = [&records] {
        Json array = Json::array();
        // Reserving the array up front avoids repeated growth while every record's tree is pushed.
        array.get_ref<Json::array_t&>().reserve(records.size());
        for (const auto& record : records) {
            array.push_back(record.toJson());
        }
        return array.dump();
    };
    // The comparison is done once before timing; if the two writers' texts differed, comparing
    // their times would mean nothing.
    if (writeBack() != writeBackAsOneTree()) {
        std::fprintf(stderr, "the two ways of writing back differ\n");
        return 1;
    }

    // Each round adds a size to sink. For the parse and the read, that size is the item count, so
    // every round's result is used.
    const Timing bareParse = measure(rounds, [&] { sink = sink + Json::parse(text).size(); });
    const Timing readRecords =
        measure(rounds, [&] { sink = sink + Model::searchItemModelFromJson(text).size(); });
    const Timing bareDump = measure(rounds, [&] { sink = sink + parsed.dump().size(); });
    const Timing writeRecords = measure(rounds, [&] { sink = sink + writeBack().size(); });
    const Timing writeOneTree = measure(rounds, [&] { sink = sink + writeBackAsOneTree().size(); });

    // Where the writing time goes: building (and freeing) each record's tree, and dumping one tree.
    const Json written = [&records] {
        Json array = Json::array();
        for (const auto& record : records) {
            array.push_back(record.toJson());
        }
        return array;
    }();
    // Each record's tree is built and dropped within the round, so this times both construction
    // and freeing; size() here is the record object's top-level key count.
    const Timing buildTree = measure(rounds, [&] {
        std::size_t keys = 0;
        for (const auto& record : records) {
            keys += record.toJson().size();
        }
        sink = sink + keys;
    });
    const Timing dumpWritten = measure(rounds, [&] { sink = sink + written.dump().size(); });

    std::printf("search answer: %d items, %zu bytes, %d rounds each\n", items, text.size(), rounds);
    // Reading is compared with the bare parse and each writer with the bare dump; the last two
    // lines split the writing cost and carry no ratio.
    report("bare parse", bareParse, nullptr, "");
    report("read into records", readRecords, &bareParse, "bare parse");
    report("bare dump", bareDump, nullptr, "");
    report("records written back", writeRecords, &bareDump, "bare dump");
    report("  as one tree", writeOneTree, &bareDump, "bare dump");
    report("  toJson alone", buildTree, nullptr, "");
    report("  dump of the tree", dumpWritten, nullptr, "");
    return 0;
}
