#pragma once

#include "CustomNetworkImage.h"

// The picture at the right end of the statistics screens' header row: the image of a fixed
// address (a setting of the build) in a box 0.155 W wide and 0.075 H high; the logo when it
// cannot be loaded.
class CustomImageOfGradientContainer : public CustomNetworkImage {
    Q_OBJECT
public:
    explicit CustomImageOfGradientContainer(QWidget* parent = nullptr);

protected:
    QString fallbackAsset() const override { return QStringLiteral("assets/images/Logo.png"); }
    void paintFailed(QPainter& painter, const QPixmap& fallback) override;
    void windowResized() override;
};
