#include "FontLoader.h"

#include "AppPaths.h"
#include "WoffFont.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

namespace {
QString fontsDir() {
    return AppPaths::assetsDir() + QStringLiteral("/fonts");
}

// A WOFF file goes to the font database unpacked (see WoffFont); anything else as it is.
bool add(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= WoffFont::maxFileSize) {
        const QByteArray sfnt = WoffFont::toSfnt(file.readAll());
        if (!sfnt.isEmpty())
            return QFontDatabase::addApplicationFontFromData(sfnt) >= 0;
    }
    return QFontDatabase::addApplicationFont(path) >= 0;
}

// Each file is handed to the font database once; later requests get its first answer.
bool load(const QString& fileName) {
    static QHash<QString, bool> loaded;
    const QString path = QDir(fontsDir()).filePath(fileName);
    const auto known = loaded.constFind(path);
    if (known != loaded.cend())
        return *known;
    const bool ok = QFileInfo::exists(path) && add(path);
    loaded.insert(path, ok);
    return ok;
}
} // namespace

bool FontLoader::loadFamily(const QString& family) {
    // The files are named "<family>-latin-<weight>-normal.woff". Every weight goes in together:
    // the files name each weight's style alike, and a family loaded in part matches a weight that
    // is there to one that is not yet.
    const QString stem = family.toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    bool any = false;
    for (const QString& file :
         QDir(fontsDir()).entryList({stem + QStringLiteral("-latin-*-normal.woff")}, QDir::Files, QDir::Name))
        any = load(file) || any;
    return any;
}

int FontLoader::loadBundledFonts() {
    const QDir dir(fontsDir());
    int loaded = 0;
    for (const QString& file :
         dir.entryList({QStringLiteral("*.woff"), QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                       QDir::Files, QDir::Name))
        loaded += load(file) ? 1 : 0;
    return loaded;
}
