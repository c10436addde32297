/*
 * Checks that the build configuration exposes the product version with its build number appended
 * after a plus sign.
 */
#include "BuildConfig.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QtTest>

class SkeletonTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void productVersionHasBuildNumber() { QCOMPARE(QString::fromUtf8(BuildConfig::productVersion), QStringLiteral("3.1.40+101")); }
};

TDL_TEST_MAIN(SkeletonTest)
#include "tst_Skeleton.moc"
