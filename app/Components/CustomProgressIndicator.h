#pragma once

#include "SizedWidget.h"

#include <QElapsedTimer>
#include <QTimer>

// The application's spinner: twelve dots on a circle in the accent colour that light up in turn,
// one turn per 1.2 s, 50 across. It animates only while shown.
class CustomProgressIndicator : public SizedWidget {
    Q_OBJECT
public:
    explicit CustomProgressIndicator(QWidget* parent = nullptr) : CustomProgressIndicator(50, parent) {}

protected:
    CustomProgressIndicator(int diameter, QWidget* parent);
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_frames;
    QElapsedTimer m_clock;
};
