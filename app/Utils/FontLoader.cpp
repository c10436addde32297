#include "FontLoader.h"

#include "AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>

namespace {
QString fontsDir() {
    return AppPaths::assetsDir() + QStringLiteral("/fonts");
}

// Each file is handed to the font database once; later requests get its first answer.
bool load(const QString& fileName) {
    static QHash<QString, bool> loaded;
    const QString path = QDir(fontsDir()).filePath(fileName);
    const auto known = loaded.constFind(path);
    if (known != loaded.cend())
        return *known;
    const bool ok = QFileInfo::exists(path) && QFontDatabase::addApplicationFont(path) >= 0;
    loaded.insert(path, ok);
    return ok;
}
} // namespace

bool FontLoader::loadFace(const QString& family, int weight) {
    // The files are named "<family>-latin-<weight>-normal.woff", in the weights 400 to 700.
    const int bundled = qBound(400, (weight + 50) / 100 * 100, 700);
    return load(QStringLiteral("%1-latin-%2-normal.woff")
                    .arg(family.toLower().replace(QLatin1Char(' '), QLatin1Char('-')))
                    .arg(bundled));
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
