#pragma once

#include <QString>

// Gives a test process a private home: QStandardPaths test mode and HOME, XDG folders pointed
// at a fresh temporary folder, so that no test touches the user's files. Call it before the
// QApplication is created (the TDL_TEST_MAIN macro does).
namespace TestEnvironment {
void prepare();
QString home();
} // namespace TestEnvironment

// A test's entry: main() of its own program, or the name that a shared runner calls it by.
#ifndef TDL_TEST_ENTRY
#define TDL_TEST_ENTRY main
#endif

// QTEST_MAIN with the private home prepared first.
#define TDL_TEST_MAIN(TestObject)                                                                            \
    int TDL_TEST_ENTRY(int argc, char** argv) {                                                              \
        TestEnvironment::prepare();                                                                          \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }

#define TDL_TEST_GUILESS_MAIN(TestObject)                                                                    \
    int TDL_TEST_ENTRY(int argc, char** argv) {                                                              \
        TestEnvironment::prepare();                                                                          \
        QCoreApplication app(argc, argv);                                                                    \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
