#pragma once

#include "Rows.h"
#include "Totals.h"

#include <optional>
#include <vector>

namespace Model {

// The shape most report records share: the rows and the totals of the answer. A key that is
// missing or null leaves its list absent (not empty).
template <class Record> struct RowsAndTotalsRecord {
    std::optional<std::vector<Rows>> rows;
    std::optional<std::vector<Totals>> totals;

    static Record fromJson(const Json& json) {
        JsonFields::requireObject(json);
        Record record;
        record.rows = JsonFields::list<Rows>(json, "rows");
        record.totals = JsonFields::list<Totals>(json, "totals");
        return record;
    }
    Json toJson() const {
        Json out = JsonFields::newObject(2);
        JsonFields::putList(out, "rows", rows);
        JsonFields::putList(out, "totals", totals);
        return out;
    }
};

// Records that keep only the rows.
template <class Record> struct RowsRecord {
    std::optional<std::vector<Rows>> rows;

    static Record fromJson(const Json& json) {
        JsonFields::requireObject(json);
        Record record;
        record.rows = JsonFields::list<Rows>(json, "rows");
        return record;
    }
    Json toJson() const {
        Json out = JsonFields::newObject(1);
        JsonFields::putList(out, "rows", rows);
        return out;
    }
};

} // namespace Model
