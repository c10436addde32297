#pragma once

#include <QObject>
#include <QPointer>

class QDialog;

// While a dialog is open, a mouse press on any other widget of the application dismisses it like
// its "No" and goes no further, nor does the release that ends that click: the click outside only
// closes the dialog, whatever lies under the pointer. Deletes itself once the dialog has closed
// and no such click is pending.
class OutsidePressGuard : public QObject {
    Q_OBJECT
public:
    static void guard(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OutsidePressGuard(QDialog* dialog);
    bool outside(QObject* watched) const;
    void dialogClosed();

    QPointer<QDialog> m_dialog;
    bool m_open = true;
    Qt::MouseButtons m_swallowing; // pressed outside; their releases are still to come
};
