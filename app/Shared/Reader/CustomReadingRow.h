#pragma once

#include "Components/SizedWidget.h"

class QLabel;
class GlyphButton;

// The bottom row of the reading-mode sample pages, 5 % of the window's height: back (closes the
// page), the reading progress picture with "40%", menu and bookmark icons (no action) and the
// settings icon, which opens the sample settings panel.
class CustomReadingRow : public SizedWidget {
    Q_OBJECT
public:
    explicit CustomReadingRow(QWidget* parent = nullptr);

protected:
    // The progress picture and its width as a share of the window's width (0: its height's).
    CustomReadingRow(QString progressAsset, qreal progressWidth, QWidget* parent);
    void windowResized() override;

private:
    QString m_asset;
    qreal m_progressWidth;
    QLabel* m_progress;
    QLabel* m_percent;
    QList<GlyphButton*> m_buttons;
};
