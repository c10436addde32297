/*
 * Walks up from the caller through its parents to the nearest dialog (rejected) or navigator
 * (popped); finding neither does nothing.
 */
#include "BackAction.h"

#include "Shared/Navigator.h"

#include <QDialog>

void BackAction::pop(QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->reject();
            return;
        }
        if (auto* navigator = qobject_cast<Navigator*>(w)) {
            navigator->pop();
            return;
        }
    }
}
