#include "FontLoader.h"

#include "AppPaths.h"
#include "WoffFont.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace {
QString fontsDir() {
    return AppPaths::assetsDir() + QStringLiteral("/fonts");
}

bool isFontFile(const QString& name) {
    return name.endsWith(QLatin1String(".ttf")) || name.endsWith(QLatin1String(".otf")) ||
           name.endsWith(QLatin1String(".woff"));
}

// The folder's font files, listed once. Name filters would compile a pattern on each listing; the
// names are compared here instead. A WOFF file whose unpacked twin (".ttf", written at build time)
// is there is left out, so that no font is registered twice.
const QStringList& fontFiles(const QString& dir) {
    static QHash<QString, QStringList> listings;
    auto listing = listings.find(dir);
    if (listing != listings.end())
        return *listing;
    const QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
    QStringList files;
    for (const QString& name : names) {
        if (!isFontFile(name))
            continue;
        if (name.endsWith(QLatin1String(".woff")) && names.contains(name.chopped(4) + QLatin1String("ttf")))
            continue;
        files << name;
    }
    return *listings.insert(dir, files);
}

// A WOFF file goes to the font database unpacked (see WoffFont); anything else as it is.
bool add(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > WoffFont::maxFileSize)
        return false;
    const QByteArray data = file.readAll();
    if (!WoffFont::isWoff(data))
        return QFontDatabase::addApplicationFontFromData(data) >= 0;
    const QByteArray sfnt = WoffFont::toSfnt(data);
    return QFontDatabase::addApplicationFontFromData(sfnt.isEmpty() ? data : sfnt) >= 0;
}

// Each file is handed to the font database once; later requests get its first answer.
bool load(const QString& dir, const QString& fileName) {
    static QHash<QString, bool> loaded;
    const QString path = QDir(dir).filePath(fileName);
    const auto known = loaded.constFind(path);
    if (known != loaded.cend())
        return *known;
    const bool ok = add(path);
    loaded.insert(path, ok);
    return ok;
}
} // namespace

bool FontLoader::loadFamily(const QString& family) {
    // Every font a screen makes asks for its family: the answer is kept.
    static QHash<QString, bool> families;
    const QString dir = fontsDir();
    const QString key = dir + QLatin1Char('/') + family;
    const auto known = families.constFind(key);
    if (known != families.cend())
        return *known;
    // The files are named "<family>-latin-<weight>-normal.<ttf|woff>". Every weight goes in
    // together: the files name each weight's style alike, and a family loaded in part matches a
    // weight that is there to one that is not yet.
    const QString prefix =
        family.toLower().replace(QLatin1Char(' '), QLatin1Char('-')) + QLatin1String("-latin-");
    bool any = false;
    for (const QString& file : fontFiles(dir)) {
        if (file.startsWith(prefix) &&
            file.section(QLatin1Char('.'), 0, 0).endsWith(QLatin1String("-normal")))
            any = load(dir, file) || any;
    }
    families.insert(key, any);
    return any;
}

int FontLoader::loadBundledFonts() {
    const QString dir = fontsDir();
    int loaded = 0;
    for (const QString& file : fontFiles(dir))
        loaded += load(dir, file) ? 1 : 0;
    return loaded;
}
