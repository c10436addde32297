#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

// Fixture files of the tests, kept under tests/data/ and named by their path below it
// ("model/records/fullResource.json"). They are found by the source folder's path, so a test
// reads them from whatever folder it runs in. A missing or unreadable file ends the run with
// its name: a fixture that silently reads as empty would pass tests that check nothing.
namespace TestData {
QString path(const QString& name);
QByteArray bytes(const QString& name);
nlohmann::ordered_json json(const QString& name);

// The application's data folder as the build makes it (with the fonts unpacked from the npm
// registry, which the source tree does not hold).
QString bundleDataDir();
} // namespace TestData
