#pragma once

#include <QPointer>
#include <QWidget>

class QDialog;

// What lies between a dialog and the window under it, as a modal barrier does: a tap anywhere on
// the window outside the dialog closes the dialog as its close control does (the dialog is
// rejected) and goes no further; no other press, move or wheel reaches the window while the
// dialog is open, and the window, when it is activated, hands the keyboard back to the dialog.
// The dialog is shown without Qt's modality, which would keep every event from the window. The
// barrier goes with the dialog.
class DialogBarrier : public QWidget {
    Q_OBJECT
public:
    // Puts a barrier over the window of the dialog's parent (none for a dialog without a parent).
    // Call before the dialog is shown; show it with show(), not open() (which makes it modal).
    static DialogBarrier* install(QDialog* dialog);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DialogBarrier(QDialog* dialog, QWidget* window);

    QPointer<QDialog> m_dialog;
};
