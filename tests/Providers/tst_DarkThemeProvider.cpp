/*
 * Tests how DarkThemeProvider reads and stores the dark-theme flag through CustomSharedPreference.
 * The provider starts light, getThemeValue loads the stored flag and notifies, and setDarkTheme
 * notifies and writes the flag, which a new provider then reads back.
 */
#include "Providers/DarkThemeProvider.h"
#include "TestEnvironment.h"
#include "Utils/CustomSharedPreference.h"

#include <QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

class DarkThemeProviderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row, so each row starts with no preference file and nothing stored.
    void init() { QFile::remove(CustomSharedPreference::filePath()); }

    void getThemeValue_data() {
        QTest::addColumn<int>("stored"); // -1: nothing stored
        QTest::addColumn<bool>("dark");
        QTest::newRow("nothing stored: light") << -1 << false;
        QTest::newRow("stored light") << 0 << false;
        QTest::newRow("stored dark") << 1 << true;
    }
    void getThemeValue() {
        QFETCH(int, stored);
        QFETCH(bool, dark);
        if (stored >= 0)
            QVERIFY(QCoro::waitFor(CustomSharedPreference().setDarkTheme(stored == 1)));
        DarkThemeProvider provider(nullptr);
        QCOMPARE(provider.darkTheme(), false); // light until the stored flag is read
        QSignalSpy spy(&provider, &DarkThemeProvider::notified);
        QCoro::waitFor(provider.getThemeValue());
        QCOMPARE(provider.darkTheme(), dark);
        QCOMPARE(spy.count(), 1);
    }

    // Setting the flag stores it and notifies, also when it already has that value.
    void setDarkThemeStoresAndNotifies_data() {
        QTest::addColumn<bool>("value");
        QTest::newRow("same value (false)") << false;
        QTest::newRow("dark") << true;
    }
    void setDarkThemeStoresAndNotifies() {
        QFETCH(bool, value);
        DarkThemeProvider provider(nullptr);
        QSignalSpy spy(&provider, &DarkThemeProvider::notified);
        provider.setDarkTheme(value);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(provider.darkTheme(), value);
        // The write may finish later than setDarkTheme returns, so the stored value is polled
        // until it appears or the timeout ends.
        QTRY_COMPARE(QCoro::waitFor(CustomSharedPreference().getTheme()), std::optional<bool>(value));

        // A fresh provider reading the file plays the next launch of the app.
        DarkThemeProvider nextRun(nullptr);
        QCoro::waitFor(nextRun.getThemeValue());
        QCOMPARE(nextRun.darkTheme(), value);
    }
};

TDL_TEST_GUILESS_MAIN(DarkThemeProviderTest)
#include "tst_DarkThemeProvider.moc"
