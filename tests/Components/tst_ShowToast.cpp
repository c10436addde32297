/*
 * Tests the toast overlay that ShowToast puts over a main window. One shared ToastOverlay instance
 * is taken and installed on the window once, before any test runs. Each test then shows text
 * through ShowToast or through the notice channel and checks the overlay's text, display timer,
 * place, line wrapping, input flags and window anchoring. The fade is held at zero so a toast
 * appears and goes away with no animation delay. Before each test, init puts the display time back
 * to three seconds because one test shortens it, and cleanupTestCase deletes the shared instance.
 */
#include "Components/ShowToast.h"
#include "Components/ToastOverlay.h"
#include "LabelFit.h"
#include "LogCapture.h"
#include "TestEnvironment.h"
#include "Utils/NoticeChannel.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QtTest>

using namespace std::chrono_literals;

class ShowToastTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // A fixed place and size give the position checks a known area; waiting for exposure makes
        // mapToGlobal match where the window really is.
        m_window.setGeometry(100, 80, 800, 600);
        m_window.setCentralWidget(new QLabel(QStringLiteral("screen one")));
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        // The same overlay pointer is used by every test; it is not owned here and is deleted in
        // cleanupTestCase.
        m_overlay = ToastOverlay::instance();
        ShowToast::install(&m_window);
        // With no fade, the overlay is visible the moment showToast returns; goesAwayByItself
        // changes this and sets it back to zero.
        m_overlay->setFadeDuration(0ms);
    }
    void cleanupTestCase() { delete ToastOverlay::instance(); }
    // Runs before each test, undoing the 30 ms display time set in goesAwayByItself.
    void init() { m_overlay->setDisplayDuration(3s); }

    void showsTextOverTheWindowForThreeSeconds() {
        LogCapture log;
        ShowToast::showToast(QStringLiteral("Added successfully"));
        QVERIFY(m_overlay->isShowing());
        QVERIFY(m_overlay->isVisible());
        QCOMPARE(m_overlay->text(), QStringLiteral("Added successfully"));
        QVERIFY(m_overlay->displayTimer()->isActive());
        QCOMPARE(m_overlay->displayTimer()->interval(), 3000);
        QVERIFY(m_overlay->displayTimer()->isSingleShot());
        QVERIFY(log.contains(QStringLiteral("Added successfully")));

        // Centred horizontally, at nine tenths of the window's height.
        const QRect area(m_window.mapToGlobal(QPoint(0, 0)), m_window.size());
        const QRect toast = m_overlay->geometry();
        QVERIFY(qAbs(toast.center().x() - area.center().x()) <= 1);
        // For a window 600 high and a toast 40 high, the top must be area.top() + round(0.9 × 560)
        // = area.top() + 504, give or take a pixel of rounding.
        QVERIFY(qAbs(toast.top() - (area.top() + qRound(0.9 * (area.height() - toast.height())))) <= 1);
        QVERIFY(area.contains(toast));
    }

    // A short message stays on one line; only one longer than the toast's widest box wraps.
    void wrapsOnlyWhatDoesNotFit_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("short") << QStringLiteral("Thank you for the review") << true;
        QTest::newRow("medium") << QStringLiteral("An error occurred during authorization. Please try again.")
                                << true;
        // Six copies of the 21-character phrase make 126 characters, wider than the toast's widest
        // box.
        QTest::newRow("long") << QString(QStringLiteral("Something went wrong ")).repeated(6) << false;
        // The repeated address part is one unbroken word wider than the box, yet every character
        // must still show within the label.
        QTest::newRow("long address") << QStringLiteral("Check your email: ") +
                                             QStringLiteral("averyveryverylongnewaddress").repeated(5) +
                                             QStringLiteral("@tamsel.example and fill token here")
                                      << false;
    }
    void wrapsOnlyWhatDoesNotFit() {
        QFETCH(QString, message);
        QFETCH(bool, oneLine);
        ShowToast::showToast(message);
        auto* label = m_overlay->findChild<QLabel*>();
        QVERIFY(label);
        const int lineHeight = label->fontMetrics().lineSpacing();
        // A label less than two line spacings high holds a single line.
        QCOMPARE(label->height() < 2 * lineHeight, oneLine);
        QVERIFY(m_overlay->width() <= m_window.width());
        // All of it is shown: no line is wider or lower than the label.
        QCOMPARE(m_overlay->text(), message);
        QVERIFY2(labelOverflow(label).isEmpty(), qPrintable(labelOverflow(label)));
    }

    // What a state holder posts on the notice channel is the same toast, logged once.
    void noticesShowAsToasts() {
        LogCapture log;
        NoticeChannel::post(QStringLiteral("Something went wrong 401"));
        QVERIFY(m_overlay->isShowing());
        QCOMPARE(m_overlay->text(), QStringLiteral("Something went wrong 401"));
        // Exactly one log line: a notice posted on the channel is not logged a second time on its
        // way to the toast.
        QCOMPARE(log.lines().filter(QStringLiteral("Something went wrong 401")).size(), 1);
    }

    // Clicks pass through, and it never takes focus.
    void isClickThrough() {
        ShowToast::showToast(QStringLiteral("x"));
        QVERIFY(m_overlay->isWindow());
        QVERIFY(m_overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(m_overlay->windowFlags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY(m_overlay->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(m_overlay->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(QApplication::activeWindow() != m_overlay);
    }

    void newToastReplacesTheShownOne() {
        ShowToast::showToast(QStringLiteral("first"));
        // After 500 ms the first timer has about 2500 ms left, so more than 2700 ms remaining
        // shows the timer was restarted with the full 3000 for "second".
        QTest::qWait(500);
        ShowToast::showToast(QStringLiteral("second"));
        QCOMPARE(m_overlay->text(), QStringLiteral("second"));
        QVERIFY(m_overlay->displayTimer()->remainingTime() > 2700); // its own 3 s
        int overlays = 0;
        // Counts the visible ToastOverlay top-level widgets; a second toast must reuse the first
        // overlay rather than add one.
        for (QWidget* w : QApplication::topLevelWidgets())
            overlays += qobject_cast<ToastOverlay*>(w) && w->isVisible() ? 1 : 0;
        QCOMPARE(overlays, 1);
    }

    void goesAwayByItself() {
        m_overlay->setDisplayDuration(30ms);
        m_overlay->setFadeDuration(20ms);
        ShowToast::showToast(QStringLiteral("bye"));
        QVERIFY(m_overlay->isShowing());
        // 30 ms of display plus 20 ms of fade; up to 2 s is allowed for the timers to run.
        QTRY_VERIFY_WITH_TIMEOUT(!m_overlay->isShowing(), 2000);
        QVERIFY(!m_overlay->isVisible());
        m_overlay->setFadeDuration(0ms);
    }

    // Above a modal dialog, still placed over the frame's window; stays across navigation.
    void showsAboveModalDialogAndAcrossNavigation() {
        QDialog dialog(&m_window);
        dialog.setModal(true);
        dialog.resize(300, 200);
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        ShowToast::showToast(QStringLiteral("Already favourite"));
        QVERIFY(m_overlay->isVisible());
        // Even with the modal dialog active, the toast stays placed over the main window, not over
        // the dialog.
        QCOMPARE(m_overlay->anchorWindow(), &m_window);
        QVERIFY(m_overlay->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(m_overlay->windowType(), Qt::ToolTip);
        dialog.close();

        // Replacing the central widget stands for moving to another screen; the toast and its text
        // stay.
        m_window.setCentralWidget(new QLabel(QStringLiteral("screen two")));
        QVERIFY(m_overlay->isVisible());
        QCOMPARE(m_overlay->text(), QStringLiteral("Already favourite"));
    }

    void followsTheWindowWhenItMoves() {
        ShowToast::showToast(QStringLiteral("moving"));
        // The wider window moves its centre, and the check uses QTRY, so the overlay may move
        // after the resize has been handled.
        m_window.resize(1000, 700);
        const QRect area(m_window.mapToGlobal(QPoint(0, 0)), m_window.size());
        QTRY_VERIFY(qAbs(m_overlay->geometry().center().x() - area.center().x()) <= 1);
    }

private:
    QMainWindow m_window;
    ToastOverlay* m_overlay = nullptr;
};

TDL_TEST_MAIN(ShowToastTest)
#include "tst_ShowToast.moc"
