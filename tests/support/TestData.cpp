/*
 * Reads test fixtures from the folder that the build bakes in as TDL_TEST_DATA_DIR, joined to the
 * name with a slash. Both bytes and json end the whole process with qFatal, naming the file, when
 * it cannot be opened or is not valid JSON, rather than returning empty data.
 */
#include "TestData.h"

#include <QFile>

namespace TestData {

QString path(const QString& name) {
    return QStringLiteral(TDL_TEST_DATA_DIR "/") + name;
}

QByteArray bytes(const QString& name) {
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("Test data %s cannot be read: %s", qPrintable(file.fileName()),
               qPrintable(file.errorString()));
    return file.readAll();
}

nlohmann::ordered_json json(const QString& name) {
    const QByteArray text = bytes(name);
    try {
        return nlohmann::ordered_json::parse(text.constData(), text.constData() + text.size());
    } catch (const nlohmann::json::exception& error) {
        qFatal("Test data %s is not JSON: %s", qPrintable(path(name)), error.what());
    }
}

QString bundleDataDir() {
    return QStringLiteral(TDL_BUNDLE_DATA_DIR);
}

} // namespace TestData
