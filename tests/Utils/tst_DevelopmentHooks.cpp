// The hooks of automated runs, as each kind of build compiles them: a developer build opens the
// route named in the environment, a release build reads nothing from it.
#include "TestEnvironment.h"
#include "Utils/DevelopmentHooks.h"

#include <QtTest>

class DevelopmentHooksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startRoute() {
        qputenv("TDL_START_ROUTE", "SignInScreen");
#ifdef TDL_DEVELOPER_BUILD
        QCOMPARE(DevelopmentHooks::startRoute(), QStringLiteral("SignInScreen"));
#else
        QCOMPARE(DevelopmentHooks::startRoute(), QString());
#endif
        qunsetenv("TDL_START_ROUTE");
        QCOMPARE(DevelopmentHooks::startRoute(), QString());
    }
};

TDL_TEST_GUILESS_MAIN(DevelopmentHooksTest)
#include "tst_DevelopmentHooks.moc"
