#pragma once

#include <QDialog>

// The modal that keeps the reader informed while the AI summary is generated: a spinner, the
// title, a line on the wait, and "Cancel", which closes the modal only (the request goes on). A
// tap outside does not close it.
class SummaryModalDesktop : public QDialog {
    Q_OBJECT
public:
    explicit SummaryModalDesktop(QWidget* page);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
