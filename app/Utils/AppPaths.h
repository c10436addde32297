#pragma once

#include <QString>

// Where the application's files are: the assets folder lies beside the application library
// (data/assets/ next to data/app.so).
class AppPaths {
public:
    static QString dataDir();
    static QString assetsDir();
    // The file of an asset named as the screens name it ("assets/images/article.png").
    static QString asset(const QString& assetPath);
    // The folder of the statistics' exported lists, under the user's application data.
    static QString exportsDir();
    // For tests and tools that run without the bundle.
    static void setDataDirForTesting(const QString& dir);
};
