// Precompiled once for every test: the headers that nearly all of them include.
#pragma once

#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <QCoroTask>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Every test's entry must be the one a shared runner can call by name: QtTest's own entries
// become ours (from TestEnvironment.h, which the test includes).
#undef QTEST_MAIN
#undef QTEST_GUILESS_MAIN
#undef QTEST_APPLESS_MAIN
#define QTEST_MAIN(TestObject) TDL_TEST_MAIN(TestObject)
#define QTEST_GUILESS_MAIN(TestObject) TDL_TEST_GUILESS_MAIN(TestObject)
#define QTEST_APPLESS_MAIN(TestObject) TDL_TEST_GUILESS_MAIN(TestObject)
