/*
 * Drives an eight-box CodeEntryField with real key presses, mouse clicks and clipboard pastes in
 * an active window, and checks the joined text, which box has the focus and what textChanged
 * announced. Each test gets a fresh window from init. In it a line edit holding "name" comes
 * before the field, and the focus starts in box 0. The spy on textChanged is created only after
 * that setup, so it holds just what the test itself causes. The helpers read the boxes' texts one
 * by one, the index of the focused box, and the texts announced, so each data row can state its
 * expected outcome.
 */
#include "Components/CodeEntryField.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// The code boxes as a user types into them, in a shown and active window.
class CodeEntryFieldTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_before = nullptr; // the element before the boxes in the Tab order
    CodeEntryField* m_field = nullptr;
    std::unique_ptr<QSignalSpy> m_changes;

    // Keeps empty boxes as empty strings, unlike text(), which joins only the characters.
    QStringList boxes() const {
        QStringList texts;
        for (int i = 0; i < m_field->boxCount(); ++i)
            texts << m_field->box(i)->text();
        return texts;
    }
    // Gives -1 when the focus is outside the boxes, for example in m_before after the first box is
    // emptied.
    int focusedBox() const {
        for (int i = 0; i < m_field->boxCount(); ++i)
            if (QApplication::focusWidget() == m_field->box(i))
                return i;
        return -1;
    }
    // Types into whichever box has the focus, one key at a time, as a keyboard would.
    void typeKeys(const QString& text) {
        for (const QChar c : text) {
            // The focus is read again for every key, because the field moves it on after each
            // character; sending every key to one widget would keep writing into the same box.
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            // toLatin1 gives 0 for characters beyond Latin-1, so typed strings must stay in that
            // range; every row here is ASCII.
            QTest::keyClick(target, c.toLatin1());
        }
    }
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, k, modifiers);
    }

private Q_SLOTS:
    void init() {
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        m_before = new QLineEdit(QStringLiteral("name"));
        layout->addWidget(m_before);
        m_field = new CodeEntryField(8);
        layout->addWidget(m_field);
        m_window->resize(500, 120);
        m_window->show();
        // Key clicks go to the focus widget, and only an active window has one, so nothing is
        // typed until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_field->focusFirstEmpty();
        // The focus moves through events, so the check is retried until box 0 has it.
        QTRY_COMPARE(focusedBox(), 0);
        m_changes = std::make_unique<QSignalSpy>(m_field, &CodeEntryField::textChanged);
    }
    void cleanup() {
        // The spy goes first, while the field it watches still exists.
        m_changes.reset();
        m_window.reset();
    }

    void typingFillsBoxByBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("focus");
        QTest::newRow("one") << "a"
                             << "a" << 1;
        QTest::newRow("three, letters and digits") << "x7Q"
                                                   << "x7Q" << 3;
        QTest::newRow("all eight, focus stays on the last") << "AB12cd34"
                                                            << "AB12cd34" << 7;
        // A ninth key replaces the last box's character: the boxes never hold nine.
        QTest::newRow("nine") << "123456789"
                              << "12345679" << 7;
        // The blank counts as a character: "a b" fills boxes 0 to 2 and moves the focus to 3.
        QTest::newRow("a blank is a character") << "a b"
                                                << "a b" << 3;
    }
    void typingFillsBoxByBox() {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, focus);
        typeKeys(typed);
        QCOMPARE(m_field->text(), text);
        QCOMPARE(focusedBox(), focus);
        for (int i = 0; i < 8; ++i)
            QVERIFY(boxHoldsOne(i));
        // The last announcement carries the final text, so the bound text and the boxes agree.
        QCOMPARE(m_changes->last().at(0).toString(), text);
    }

    void controlKeysAddNothing() {
        typeKeys(QStringLiteral("ab"));
        key(Qt::Key_Return);
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Escape);
        QCOMPARE(m_field->text(), QStringLiteral("ab"));
    }

    // A box that becomes empty sends the focus to the element before it, which keeps its text;
    // a key that leaves an empty box empty changes nothing. Focus -1 is the field before the boxes.
    // Each box emptied is one change of the bound text, announced with the text left.
    void aBoxThatBecomesEmptySendsTheFocusBack_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("announced");
        // "12345678" with box 2 focused: Backspace empties box 2, so the text is "12" + "45678" =
        // "1245678" and the focus goes back to box 1.
        QTest::newRow("Backspace in a full box")
            << "12345678" << 2 << int(Qt::Key_Backspace) << 1 << "1245678" << 1 << QStringList{"1245678"};
        QTest::newRow("Delete in a full box")
            << "12345678" << 2 << int(Qt::Key_Delete) << 1 << "1245678" << 1 << QStringList{"1245678"};
        // Box 3 is already empty after "abc", so Backspace changes nothing, announces nothing and
        // leaves the focus at 3.
        QTest::newRow("Backspace in an empty box")
            << "abc" << 3 << int(Qt::Key_Backspace) << 1 << "abc" << 3 << QStringList();
        QTest::newRow("back across the boxes, one a press")
            << "abc" << 2 << int(Qt::Key_Backspace) << 2 << "a" << 0 << QStringList{"ab", "a"};
        // Three presses starting at box 2: box 2 empties (focus to 1), box 1 empties (focus to 0),
        // box 0 empties and the focus leaves the boxes for m_before.
        QTest::newRow("the first box emptied")
            << "abc" << 2 << int(Qt::Key_Backspace) << 3 << "" << -1 << QStringList{"ab", "a", ""};
    }
    void aBoxThatBecomesEmptySendsTheFocusBack() {
        QFETCH(QString, typed);
        QFETCH(int, from);
        QFETCH(int, pressed);
        QFETCH(int, presses);
        QFETCH(QString, text);
        QFETCH(int, focus);
        QFETCH(QStringList, announced);
        typeKeys(typed);
        m_field->box(from)->setFocus();
        QTRY_COMPARE(focusedBox(), from);
        // Cleared after the typing, so only the presses are compared.
        m_changes->clear();
        for (int i = 0; i < presses; ++i)
            key(Qt::Key(pressed));
        QCOMPARE(m_field->text(), text);
        QCOMPARE(announcedTexts(), announced);
        if (focus >= 0) {
            QCOMPARE(focusedBox(), focus);
        } else {
            QCOMPARE(QApplication::focusWidget(), m_before);
        }
        // Checked in every row: moving the focus back into the line edit must not delete anything
        // from it.
        QCOMPARE(m_before->text(), QStringLiteral("name"));
    }

    // An emptied box takes a character again, from the keyboard or a paste, wherever it lies; the
    // bound text follows with one change per key or paste.
    void anEmptiedBoxFillsAgain_data() {
        QTest::addColumn<int>("emptied");
        QTest::addColumn<bool>("clickBack"); // click the emptied box, or type where the focus went
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("focus");
        QTest::addColumn<QStringList>("announced");
        // Box 2 is emptied, clicked and given "9": "12" + "9" + "45678" = "12945678", and the
        // focus moves on to box 3.
        QTest::newRow("the emptied box clicked and typed into") << 2 << true << false << "9"
                                                                << "12945678" << 3 << QStringList{"12945678"};
        // The text comes back to what it was before the deletion: still a change.
        QTest::newRow("the emptied box given its character again")
            << 2 << true << false << "3"
            << "12345678" << 3 << QStringList{"12345678"};
        // Without a click the focus is in box 1 after the deletion. "x" replaces its "2", giving
        // "1x45678" while box 2 is still empty. "y" then fills box 2, giving "1xy45678".
        QTest::newRow("typed over from the box before it")
            << 2 << false << false << "xy"
            << "1xy45678" << 3 << QStringList{"1x45678", "1xy45678"};
        QTest::newRow("the last box emptied and typed into") << 7 << true << false << "Z"
                                                             << "1234567Z" << 7 << QStringList{"1234567Z"};
        // A paste at box 2 fills boxes 2 and 3 and overwrites the "4": "129Q5678", the focus on
        // box 4, and a single announcement.
        QTest::newRow("the emptied box clicked and pasted into")
            << 2 << true << true << "9Q"
            << "129Q5678" << 4 << QStringList{"129Q5678"};
    }
    void anEmptiedBoxFillsAgain() {
        QFETCH(int, emptied);
        QFETCH(bool, clickBack);
        QFETCH(bool, paste);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, focus);
        QFETCH(QStringList, announced);
        typeKeys(QStringLiteral("12345678"));
        m_field->box(emptied)->setFocus();
        QTRY_COMPARE(focusedBox(), emptied);
        key(Qt::Key_Backspace);
        QCOMPARE(m_field->box(emptied)->text(), QString());
        if (clickBack) {
            // After Backspace the focus went to box 1, so the click brings it back to the emptied
            // box.
            QTest::mouseClick(m_field->box(emptied), Qt::LeftButton);
            QTRY_COMPARE(focusedBox(), emptied);
        }
        m_changes->clear();
        if (paste) {
            QApplication::clipboard()->setText(typed);
            key(Qt::Key_V, Qt::ControlModifier);
        } else {
            typeKeys(typed);
        }
        QCOMPARE(m_field->text(), text);
        QCOMPARE(focusedBox(), focus);
        QCOMPARE(announcedTexts(), announced);
    }

    void pasteFillsFromTheFocusedBox_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("focus");
        // The trailing line break is dropped; eight characters fill every box, and the focus stays
        // on the last one.
        QTest::newRow("whole code with a line break") << ""
                                                      << "AB12CD34\n"
                                                      << "AB12CD34" << 7;
        QTest::newRow("part of the code") << ""
                                          << "abc"
                                          << "abc" << 3;
        QTest::newRow("after typed characters") << "ab"
                                                << "XYZ"
                                                << "abXYZ" << 5;
        // Five boxes are taken, so the paste starts at box 5 and only "123" fits; "456" is
        // dropped.
        QTest::newRow("longer than the boxes left") << "abcde"
                                                    << "123456"
                                                    << "abcde123" << 7;
        QTest::newRow("surrounding blanks dropped") << ""
                                                    << "  9876  "
                                                    << "9876" << 4;
        // An empty clipboard leaves the text as it was, so no change is expected (see the count
        // check below).
        QTest::newRow("nothing to paste") << "a"
                                          << ""
                                          << "a" << 1;
    }
    void pasteFillsFromTheFocusedBox() {
        QFETCH(QString, before);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(int, focus);
        typeKeys(before);
        QApplication::clipboard()->setText(clipboard);
        const int changesBefore = m_changes->size();
        key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_field->text(), text);
        QCOMPARE(focusedBox(), focus);
        // One paste is one change of the text.
        QCOMPARE(m_changes->size() - changesBefore, text == before ? 0 : 1);
    }

    void theBoundTextCanBeSetAndCleared() {
        // Ten characters are cut to the first eight, and this counts as one change.
        m_field->setText(QStringLiteral("ABCDEFGHIJ"));
        QCOMPARE(m_field->text(), QStringLiteral("ABCDEFGH"));
        QCOMPARE(boxes(), (QStringList{"A", "B", "C", "D", "E", "F", "G", "H"}));
        QCOMPARE(m_changes->size(), 1);
        m_field->setText(QStringLiteral("ab"));
        QCOMPARE(boxes(), (QStringList{"a", "b", "", "", "", "", "", ""}));
        m_field->clear();
        QCOMPARE(m_field->text(), QString());
        // Three changes: the eight letters, "ab", and the clear.
        QCOMPARE(m_changes->size(), 3);
        // Setting the same text again is no change.
        m_field->clear();
        QCOMPARE(m_changes->size(), 3);
    }

    void aCharacterOutsideTheBasicPlaneFillsOneBox() {
        // This one character is two UTF-16 code units in a QString, yet it takes only box 0, so
        // "1" goes into box 1.
        const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
        m_field->setText(smile + QStringLiteral("1"));
        QCOMPARE(m_field->box(0)->text(), smile);
        QCOMPARE(m_field->box(1)->text(), QStringLiteral("1"));
    }

    // A click puts the focus in the box clicked, also past empty ones; the code is the boxes'
    // characters in order.
    void aClickFocusesTheClickedBox() {
        typeKeys(QStringLiteral("ab"));
        // Boxes 2 to 5 are empty, yet the click still puts the focus on box 6.
        QTest::mouseClick(m_field->box(6), Qt::LeftButton);
        QTRY_COMPARE(focusedBox(), 6);
        typeKeys(QStringLiteral("c"));
        QCOMPARE(m_field->box(6)->text(), QStringLiteral("c"));
        // The text joins the characters in box order and skips the empty boxes in between: "ab" +
        // "c".
        QCOMPARE(m_field->text(), QStringLiteral("abc"));
        QCOMPARE(focusedBox(), 7);
        QTest::mouseClick(m_field->box(0), Qt::LeftButton);
        QTRY_COMPARE(focusedBox(), 0);
    }

    void aDisabledFieldTakesNoTyping() {
        m_field->setEnabled(false);
        // The keys go straight to box 0, not to the focus, so the check is whether a disabled box
        // takes them.
        QTest::keyClicks(m_field->box(0), QStringLiteral("12"));
        QCOMPARE(m_field->text(), QString());
        QVERIFY(m_changes->isEmpty());
    }

    void boxCountAndSquareBoxes() {
        auto* six = new CodeEntryField(6, m_window.get());
        six->setBoxSize(0);
        QCOMPARE(six->boxCount(), 6);
        // In this 500 px wide window each box is a 40 by 40 square.
        QCOMPARE(m_field->box(0)->size(), QSize(40, 40));
        QCOMPARE(m_field->box(7)->size(), QSize(40, 40));
        // Spread over the width: the last box ends at the field's right edge.
        QCOMPARE(m_field->box(7)->geometry().right(), m_field->width() - 1);
    }

private:
    // Holds for every box whatever is typed: a box never keeps more than one character.
    bool boxHoldsOne(int i) const { return m_field->box(i)->text().size() <= 1; }
    // The texts textChanged announced since the spy was last cleared, in order.
    QStringList announcedTexts() const {
        QStringList texts;
        // The first argument of each textChanged emission is the text announced.
        for (const QList<QVariant>& args : *m_changes)
            texts << args.at(0).toString();
        return texts;
    }
};

TDL_TEST_MAIN(CodeEntryFieldTest)
#include "tst_CodeEntryField.moc"
