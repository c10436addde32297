/*
 * Reads and writes whole files through Qt for the store tests, and turns byte vectors, raw buffers
 * and QStrings into the QByteArray or std::string forms the tests compare. Failures give an empty
 * array or false, never an exception, so a missing file reads the same as an empty one.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

// Small file helpers of the store tests.
namespace StoreTestFiles {

inline QByteArray read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Also false when fewer bytes were written than given, so a short write of a fixture is not taken
// as success.
inline bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

inline QByteArray bytes(const std::vector<std::uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), static_cast<qsizetype>(v.size()));
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline std::string path(const QString& p) {
    return p.toStdString();
}

} // namespace StoreTestFiles
