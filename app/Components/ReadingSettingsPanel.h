#pragma once

#include <QDialog>

// The sample settings panel of the reading-mode pages: font size, font type, dark mode, vertical
// scroll and progress display. It changes nothing; its switches stay as drawn. A tap outside it
// closes it.
class ReadingSettingsPanel : public QDialog {
    Q_OBJECT
public:
    explicit ReadingSettingsPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
