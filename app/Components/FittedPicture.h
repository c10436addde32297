#pragma once

#include <QPixmap>
#include <QWidget>

// A picture that takes the room its layout gives it: drawn whole and centred, as large as that
// room allows and never larger than its greatest side. Unlike a label's pixmap it asks for no
// room of its own, so a short window shrinks the picture instead of pushing its neighbours out.
class FittedPicture : public QWidget {
    Q_OBJECT
public:
    explicit FittedPicture(const QString& path, QWidget* parent = nullptr);

    // The longest the picture's larger side may be drawn (logical pixels).
    void setMaxSide(int side);
    // Where the picture is drawn, in this widget's coordinates (empty when it cannot be read).
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_source;
    QPixmap m_scaled;
    int m_maxSide = QWIDGETSIZE_MAX;
};
