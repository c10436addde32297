/*
 * Builds about a year of sessions and events for a fixed group of members and answers report
 * requests from them as the reporting interface would. generate draws everything from a seeded
 * generator, so the sample is the same on every run. runReport turns sessions and events into
 * facts, keeps those inside the request's date range and filter, and groups them by the requested
 * dimensions in newest-first order. It computes metrics per group and for all groups together,
 * then pages the rows by offset and limit. Unknown dimensions, match types, metrics or unreadable
 * dates throw std::invalid_argument.
 */
#include "AnalyticsSample.h"

#include <QLocale>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <map>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

// A small deterministic generator: the same sample on every run.
struct Lcg {
    quint64 state = 0x2545F4914F6CDD1DULL;
    // bound must be positive; the result lies in [0, bound) and is taken from the state's upper
    // bits.
    int next(int bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state >> 33) % quint64(bound));
    }
};

struct Book {
    const char* title;
    const char* author;
};
// Picked with next(size of the array), so every index drawn is in range.
const Book books[] = {
    {"Principles of Molecular Biology", "Amina Diallo"},
    {"Calculus for Engineers", "Jean Mbaye"},
    {"Introduction to Economics", "Fatou Sarr"},
    {"Organic Chemistry Basics", "Paul Ndiaye"},
    {"History of West Africa", "Awa Ba"},
    {"Data Structures in C++", "Moussa Fall"},
    {"Public Health Today", "Mariama Diop"},
    {"Modern French Poetry", "Claire Martin"},
};
const char* const terms[] = {"biology",    "calculus",      "economics", "chemistry",  "history",
                             "algorithms", "public health", "poetry",    "statistics", "law"};

// The English locale keeps day names such as "Wednesday" independent of the machine's locale, so
// filters on dayOfWeekName match.
QString dayName(const QDate& date) {
    return QLocale(QLocale::English).dayName(date.dayOfWeek());
}

// One row source of the reports: an event or a session of one user on one day.
struct Fact {
    QDate date;
    QString user;
    QString eventName;
    QString title, author, term, type;
    int seconds = -1; // a session's length; -1 for events
};

// Empty custom event fields read "(not set)", so every session fact groups under "(not set)" for
// title, author, term and type. signedInWithUserId is "yes" for every fact. A name not listed here
// throws.
QString dimensionOf(const Fact& fact, const std::string& name) {
    auto orNotSet = [](const QString& value) {
        return value.isEmpty() ? QStringLiteral("(not set)") : value;
    };
    if (name == "date")
        return fact.date.toString(QStringLiteral("yyyyMMdd"));
    if (name == "dayOfWeekName")
        return dayName(fact.date);
    if (name == "signedInWithUserId")
        return QStringLiteral("yes");
    if (name == "customUser:USER_ID")
        return fact.user;
    if (name == "eventName")
        return fact.eventName;
    if (name == "customEvent:title_name")
        return orNotSet(fact.title);
    if (name == "customEvent:title_author")
        return orNotSet(fact.author);
    if (name == "customEvent:search_term")
        return orNotSet(fact.term);
    if (name == "customEvent:search_type")
        return orNotSet(fact.type);
    throw std::invalid_argument("unknown dimension " + name);
}

// Recursive: andGroup needs every part to match, and an empty list of parts matches everything.
// notExpression inverts its inner expression. Anything else must be a leaf "filter" with a
// "stringFilter", or at() throws. caseSensitive defaults to true and matchType to EXACT.
bool matches(const Fact& fact, const Json& expression) {
    if (expression.contains("andGroup")) {
        for (const Json& part : expression["andGroup"]["expressions"])
            if (!matches(fact, part))
                return false;
        return true;
    }
    if (expression.contains("notExpression"))
        return !matches(fact, expression["notExpression"]);
    const Json& filter = expression.at("filter");
    const QString value = dimensionOf(fact, filter.at("fieldName").get<std::string>());
    const Json& stringFilter = filter.at("stringFilter");
    const QString wanted = QString::fromStdString(stringFilter.at("value").get<std::string>());
    const Qt::CaseSensitivity cs =
        stringFilter.value("caseSensitive", true) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const std::string matchType = stringFilter.value("matchType", std::string("EXACT"));
    if (matchType == "CONTAINS")
        return value.contains(wanted, cs);
    if (matchType == "EXACT")
        return value.compare(wanted, cs) == 0;
    throw std::invalid_argument("unknown match type " + matchType);
}

Json valueList(const QStringList& values) {
    Json list = Json::array();
    for (const QString& value : values)
        list.push_back(Json{{"value", value.toStdString()}});
    return list;
}

// users is a set, so totalUsers counts distinct ids. seconds and sessions grow only from session
// facts.
struct Group {
    QStringList dimensions;
    QSet<QString> users;
    double seconds = 0;
    int sessions = 0;
};

// Metrics come out in the order requested. averageSessionDuration has six decimals: sessions of
// 300 and 900 seconds give "600.000000", and a group without sessions gives "0.000000".
QStringList metricValues(const Group& group, const Json& metrics) {
    QStringList values;
    for (const Json& metric : metrics) {
        const std::string name = metric.at("name").get<std::string>();
        if (name == "totalUsers")
            values << QString::number(group.users.size());
        else if (name == "averageSessionDuration")
            values << QString::number(group.sessions ? group.seconds / group.sessions : 0.0, 'f', 6);
        else
            throw std::invalid_argument("unknown metric " + name);
    }
    return values;
}

} // namespace

QDate AnalyticsSample::testDay() {
    // A Wednesday: the day before and the week before hold sessions, downloads and searches.
    return QDate(2026, 12, 23);
}

// No members, sessions or events; reports over it have no rows.
AnalyticsSample AnalyticsSample::empty(const QDate& today) {
    AnalyticsSample sample;
    sample.today = today;
    return sample;
}

AnalyticsSample AnalyticsSample::generate(const QDate& today) {
    AnalyticsSample sample = empty(today);
    sample.group = {
        {QStringLiteral("7"), QStringLiteral("demo@tamsel.example")},
        {QStringLiteral("8"), QStringLiteral("reader@university.example")},
        {QStringLiteral("12"), QStringLiteral("amina.diallo@university.example")},
        {QStringLiteral("13"), QStringLiteral("jean.mbaye@university.example")},
        {QStringLiteral("14"), QStringLiteral("fatou.sarr@university.example")},
        {QStringLiteral("15"), QStringLiteral("paul.ndiaye@university.example")},
        {QStringLiteral("16"), QStringLiteral("awa.ba@university.example")},
        {QStringLiteral("17"), QStringLiteral("moussa.fall@university.example")},
        {QStringLiteral("18"), QStringLiteral("mariama.diop@university.example")},
        {QStringLiteral("19"), QStringLiteral("claire.martin@university.example")},
        {QStringLiteral("21"), QStringLiteral("")},
        {QStringLiteral("22"), QStringLiteral("omar.sy@university.example")},
    };
    // Every draw happens in a fixed order, so adding, removing or reordering a next() call changes
    // every later value and the whole sample.
    Lcg random;
    // Members 21 and 22 never sign in; the others come back on some days, more in the week.
    for (int back = 0; back <= 370; ++back) {
        const QDate date = today.addDays(-back);
        for (const Member& member : sample.group) {
            if (member.id == QLatin1String("21") || member.id == QLatin1String("22"))
                continue;
            const bool weekend = date.dayOfWeek() >= 6;
            // Roughly one weekday in three and one weekend day in nine yield a session for a
            // member.
            if (random.next(weekend ? 9 : 3) != 0)
                continue;
            // Session lengths run from 300 to 5699 seconds.
            const int seconds = 300 + random.next(5400);
            // The last field is false for about half of today's sessions and true for every other
            // session.
            sample.sessions.append({member.id, date,
                                    QTime(8 + random.next(11), random.next(60), random.next(60)), seconds,
                                    !(back == 0 && random.next(2) == 0)});
            const Book& book = books[random.next(int(std::size(books)))];
            // A click and a download always come together, for the same book.
            if (random.next(2) == 0) {
                sample.events.append({member.id,
                                      date,
                                      QStringLiteral("tdl_click"),
                                      QString::fromUtf8(book.title),
                                      QString::fromUtf8(book.author),
                                      {},
                                      {}});
                sample.events.append({member.id,
                                      date,
                                      QStringLiteral("tdl_download"),
                                      QString::fromUtf8(book.title),
                                      QString::fromUtf8(book.author),
                                      {},
                                      {}});
            }
            // The search type is "article" about one time in three, otherwise "book".
            if (random.next(2) == 0)
                sample.events.append(
                    {member.id,
                     date,
                     QStringLiteral("tdl_search"),
                     {},
                     {},
                     QString::fromUtf8(terms[random.next(int(std::size(terms)))]),
                     random.next(3) == 0 ? QStringLiteral("article") : QStringLiteral("book")});
        }
    }
    return sample;
}

// Returns the first member with that id; the pointer refers into group.
const AnalyticsSample::Member* AnalyticsSample::member(const QString& id) const {
    for (const Member& m : group)
        if (m.id == id)
            return &m;
    return nullptr;
}

// Each word gives how many days before today the period starts: "week" gives today minus 6, a span
// of seven days including today. An unknown word gives no date.
std::optional<QDate> AnalyticsSample::periodStart(const QString& word) const {
    static const QMap<QString, int> days{{QStringLiteral("day"), 0},      {QStringLiteral("week"), 6},
                                         {QStringLiteral("month"), 29},   {QStringLiteral("quater"), 89},
                                         {QStringLiteral("quarter"), 89}, {QStringLiteral("year"), 364}};
    if (!days.contains(word))
        return std::nullopt;
    return today.addDays(-days.value(word));
}

// "3daysAgo" gives today minus 3. A negative or non-numeric count gives no date, and so does text
// that is not a valid yyyy-MM-dd date.
std::optional<QDate> AnalyticsSample::reportDate(const QString& text) const {
    if (text == QLatin1String("today"))
        return today;
    if (text == QLatin1String("yesterday"))
        return today.addDays(-1);
    if (text.endsWith(QLatin1String("daysAgo"))) {
        bool ok = false;
        const int n = text.chopped(7).toInt(&ok);
        return ok && n >= 0 ? std::optional<QDate>(today.addDays(-n)) : std::nullopt;
    }
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// Only the first date range is used, and both of its ends are inclusive.
Json AnalyticsSample::runReport(const Json& body) const {
    const Json& range = body.at("dateRanges").at(0);
    const std::optional<QDate> from =
        reportDate(QString::fromStdString(range.at("startDate").get<std::string>()));
    const std::optional<QDate> to =
        reportDate(QString::fromStdString(range.at("endDate").get<std::string>()));
    if (!from || !to)
        throw std::invalid_argument("bad date range");

    // Sessions become "session_start" facts that carry their length; events carry -1 so they add
    // no session time.
    QList<Fact> facts;
    for (const Session& session : sessions)
        facts.append(
            {session.date, session.userId, QStringLiteral("session_start"), {}, {}, {}, {}, session.seconds});
    for (const Event& event : events)
        facts.append(
            {event.date, event.userId, event.name, event.title, event.author, event.term, event.type, -1});
    // Newest first, as a report sorted by date descending.
    std::stable_sort(facts.begin(), facts.end(),
                     [](const Fact& a, const Fact& b) { return a.date > b.date; });

    // A dimension without "name" throws from at().
    std::vector<std::string> dimensions;
    for (const Json& d : body.at("dimensions"))
        dimensions.push_back(d.at("name").get<std::string>());
    const Json& metrics = body.at("metrics");

    std::vector<Group> groups;
    std::map<QStringList, std::size_t> index;
    Group total;
    for (const Fact& fact : facts) {
        if (fact.date < *from || fact.date > *to)
            continue;
        if (body.contains("dimensionFilter") && !matches(fact, body["dimensionFilter"]))
            continue;
        QStringList key;
        for (const std::string& d : dimensions)
            key << dimensionOf(fact, d);
        // emplace leaves the map alone when the key exists, so it yields the existing group's
        // index. New groups are appended in first-seen order, which makes rows run newest first.
        auto [it, added] = index.emplace(key, groups.size());
        if (added)
            groups.push_back(Group{key, {}, 0, 0});
        // Each kept fact counts in its own group and in the total. The total's users are distinct
        // across all groups, not the sum of the group counts.
        for (Group* g : {&groups[it->second], &total}) {
            g->users.insert(fact.user);
            if (fact.seconds >= 0) {
                g->seconds += fact.seconds;
                ++g->sessions;
            }
        }
    }
    // One page: "limit" rows (the service's default 10,000 without one) from "offset" on, both
    // int64 values that the JSON of the reporting interface spells as text.
    const auto count = [&body](const char* key, std::size_t otherwise) -> std::size_t {
        if (!body.contains(key))
            return otherwise;
        const Json& value = body[key];
        // A string is read with std::stoul, which throws on text that is not a number.
        return value.is_string() ? std::stoul(value.get<std::string>()) : value.get<std::size_t>();
    };
    // The offset is clamped to the group count, so an offset past the end gives an empty page.
    // With 25 groups, offset 20 and limit 10, the rows are groups 20 to 24.
    const std::size_t offset = std::min(count("offset", 0), groups.size());
    const std::size_t end = std::min(groups.size(), offset + count("limit", 10000));

    Json answer = Json::object();
    Json headers = Json::array();
    for (const std::string& d : dimensions)
        headers.push_back(Json{{"name", d}});
    answer["dimensionHeaders"] = headers;
    // An empty page leaves out "rows" altogether.
    if (end > offset) {
        Json rows = Json::array();
        for (std::size_t i = offset; i < end; ++i)
            rows.push_back(Json{{"dimensionValues", valueList(groups[i].dimensions)},
                                {"metricValues", valueList(metricValues(groups[i], metrics))}});
        answer["rows"] = rows;
    }
    // An empty report has neither rows nor totals.
    if (!groups.empty()) {
        // One RESERVED_TOTAL per requested dimension.
        QStringList totalDimensions;
        for (std::size_t i = 0; i < dimensions.size(); ++i)
            totalDimensions << QStringLiteral("RESERVED_TOTAL");
        answer["totals"] = Json::array({Json{{"dimensionValues", valueList(totalDimensions)},
                                             {"metricValues", valueList(metricValues(total, metrics))}}});
    }
    // rowCount counts all groups, not just the rows in this page.
    answer["rowCount"] = groups.size();
    answer["kind"] = "analyticsData#runReport";
    return answer;
}
