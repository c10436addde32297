#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <memory>

// What a walk of the keyboard focus round a window found.
struct TabRound {
    QList<QWidget*> stops; // where the focus stopped, in order (the walk's own field left out)
    // The focus came back to where the walk started: it went past every widget of the window's
    // focus chain. False when the window never took the focus.
    bool closed = false;
};

// Whether a widget lies on the window's focus chain (the chain a closed round goes along).
inline bool onFocusChain(QWidget* window, const QWidget* widget) {
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w == widget)
            return true;
    return false;
}

// Walks the keyboard focus once round a window with Tab, as a keyboard user would, and presses
// Space wherever it stops (text fields and scrolled views keep their own keys and are only
// passed). The walk starts from a field of its own put at the end of the window's chain, so that
// it closes its round on a window without any other stop too.
inline TabRound tabRoundPressingSpace(QWidget* window, int maxStops = 300) {
    TabRound round;
    const auto start = std::make_unique<QLineEdit>(window);
    start->setObjectName(QStringLiteral("focusWalkStart"));
    start->setGeometry(0, 0, 2, 2);
    start->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return round;
    start->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != start.get())
        return round;
    for (int i = 0; i < maxStops && QApplication::focusWidget(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == start.get()) {
            round.closed = true;
            break;
        }
        if (!focused || round.stops.contains(focused))
            break;
        round.stops << focused;
        const bool ownKeys = qobject_cast<QLineEdit*>(focused) || qobject_cast<QTextEdit*>(focused) ||
                             qobject_cast<QPlainTextEdit*>(focused) ||
                             qobject_cast<QAbstractScrollArea*>(focused);
        if (!ownKeys)
            QTest::keyClick(focused, Qt::Key_Space);
    }
    return round;
}
