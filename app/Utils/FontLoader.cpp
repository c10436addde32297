#include "FontLoader.h"

#include "AppPaths.h"

#include <QDir>
#include <QFontDatabase>

int FontLoader::loadBundledFonts() {
    const QDir dir(AppPaths::assetsDir() + QStringLiteral("/fonts"));
    int loaded = 0;
    for (const QString& file :
         dir.entryList({QStringLiteral("*.woff"), QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                       QDir::Files, QDir::Name))
        loaded += QFontDatabase::addApplicationFont(dir.filePath(file)) >= 0 ? 1 : 0;
    return loaded;
}
