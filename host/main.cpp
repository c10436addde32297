#include "TdlAbi.h"

#include <QApplication>
#include <QLibrary>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLibrary library(QCoreApplication::applicationDirPath() + QStringLiteral("/data/app.so"));
    auto entry = reinterpret_cast<TdlAppEntry>(library.resolve(TDL_APP_ENTRY_SYMBOL));
    if (!entry)
        return 1;
    QWidget window;
    window.resize(1280, 720);
    if (entry(0, nullptr, &window) != 0)
        return 1;
    window.show();
    return application.exec();
}
