/*
 * Turns locale tags into language codes and picks the interface language. A tag is cut at its
 * first separator, lower-cased and mapped through the deprecated-code table. resolve walks the
 * preferences in order until one such code is supported. The preference list comes from a
 * replaceable source held in a function-local static, otherwise from QLocale.
 */
#include "L10n.h"

#include <QHash>
#include <QLocale>

namespace {
std::function<QStringList()>& languagesSource() {
    // Empty until set. An empty std::function tests false, and preferredLanguages then uses the
    // system list.
    static std::function<QStringList()> source;
    return source;
}

// Deprecated language subtags of the IANA registry and their preferred values.
const QHash<QString, QString>& deprecatedCodes() {
    static const QHash<QString, QString> map = {
        {"in", "id"},   {"iw", "he"},   {"ji", "yi"},   {"jw", "jv"},   {"mo", "ro"},   {"aam", "aas"},
        {"adp", "dz"},  {"aue", "ktz"}, {"ayx", "nun"}, {"bgm", "bcg"}, {"bjd", "drl"}, {"ccq", "rki"},
        {"cjr", "mom"}, {"cka", "cmr"}, {"cmk", "xch"}, {"coy", "pij"}, {"cqu", "quh"}, {"drh", "khk"},
        {"drw", "prs"}, {"gav", "dev"}, {"gfx", "vaj"}, {"ggn", "gvr"}, {"gti", "nyc"}, {"guv", "duz"},
        {"hrr", "jal"}, {"ibi", "opa"}, {"ilw", "gal"}, {"jeg", "oyb"}, {"kgc", "tdf"}, {"kgh", "kml"},
        {"koj", "kwv"}, {"krm", "bmf"}, {"ktr", "dtp"}, {"kvs", "gdj"}, {"kwq", "yam"}, {"kxe", "tvd"},
        {"kzj", "dtp"}, {"kzt", "dtp"}, {"lii", "raq"}, {"lmm", "rmx"}, {"meg", "cir"}, {"mst", "mry"},
        {"mwj", "vaj"}, {"myt", "mry"}, {"nad", "xny"}, {"ncp", "kdz"}, {"nnx", "ngv"}, {"nts", "pij"},
        {"oun", "vaj"}, {"pcr", "adx"}, {"pmc", "huw"}, {"pmu", "phr"}, {"ppa", "bfy"}, {"ppr", "lcq"},
        {"pry", "prt"}, {"puz", "pub"}, {"sca", "hle"}, {"skk", "oyl"}, {"tdu", "dtp"}, {"thc", "tpo"},
        {"thx", "oyb"}, {"tie", "ras"}, {"tkk", "twm"}, {"tlw", "weo"}, {"tmp", "tyj"}, {"tne", "kak"},
        {"tnf", "prs"}, {"tsf", "taj"}, {"uok", "ema"}, {"xba", "cax"}, {"xia", "acn"}, {"xkh", "waw"},
        {"xsj", "suj"}, {"ybd", "rki"}, {"yma", "lrr"}, {"ymt", "mtm"}, {"yos", "zom"}, {"yuu", "yug"},
    };
    return map;
}
} // namespace

QStringList L10n::all() {
    return {QStringLiteral("en"), QStringLiteral("fr")};
}

QString L10n::languageCode(const QString& tag) {
    // Stops at the first '-', '_', '.' or '@': "fr_CA.UTF-8" gives "fr" and "sr@latin" gives "sr".
    // A tag with no separator is taken whole.
    qsizetype end = 0;
    while (end < tag.size() && tag.at(end) != QLatin1Char('-') && tag.at(end) != QLatin1Char('_') &&
           tag.at(end) != QLatin1Char('.') && tag.at(end) != QLatin1Char('@'))
        ++end;
    const QString code = tag.left(end).toLower();
    // Codes not in the table map to themselves.
    return deprecatedCodes().value(code, code);
}

QStringList L10n::preferredLanguages() {
    const auto& source = languagesSource();
    return source ? source() : QLocale::system().uiLanguages();
}

void L10n::setPreferredLanguagesSource(std::function<QStringList()> source) {
    languagesSource() = std::move(source);
}

QString L10n::resolve(const QStringList& preferred) {
    const QStringList supported = all();
    for (const QString& tag : preferred) {
        const QString code = languageCode(tag);
        if (supported.contains(code))
            return code;
    }
    // When no preference is supported, including an empty list, the first entry of all(), "en", is
    // returned.
    return supported.first();
}

QString L10n::getCurrentLocale() {
    const QStringList preferred = preferredLanguages();
    // An empty preference list gives an empty string rather than a default code, unlike resolve.
    return preferred.isEmpty() ? QString() : languageCode(preferred.first());
}
