#pragma once

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

// Walks the keyboard focus once round a window with Tab, as a keyboard user would, and presses
// Space wherever it stops (text fields and scrolled views keep their own keys and are only
// passed). Returns the widgets it stopped on, in order.
inline QList<QWidget*> tabRoundPressingSpace(QWidget* window, int maxStops = 300) {
    QList<QWidget*> stops;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return stops;
    window->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < maxStops; ++i) {
        QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || stops.contains(focused))
            break;
        stops << focused;
        const bool ownKeys = qobject_cast<QLineEdit*>(focused) || qobject_cast<QTextEdit*>(focused) ||
                             qobject_cast<QPlainTextEdit*>(focused) ||
                             qobject_cast<QAbstractScrollArea*>(focused);
        if (!ownKeys)
            QTest::keyClick(focused, Qt::Key_Space);
    }
    return stops;
}
