#pragma once

#include "SizedWidget.h"

#include <QElapsedTimer>
#include <QTimer>

// The desktop progress indicator: a hexagon of dots in the accent colour that grow and shrink in
// turn; 0.05 W across with the width flag, else 0.1 H.
class CustomProgressIndicatorDesktop : public SizedWidget {
    Q_OBJECT
public:
    explicit CustomProgressIndicatorDesktop(bool widthFlag = false, QWidget* parent = nullptr);

protected:
    void windowResized() override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool m_widthFlag;
    QTimer m_frames;
    QElapsedTimer m_clock;
};
