#pragma once

#include <QToolButton>

#include <functional>

// An icon that runs an action when clicked, without frame, hover or press effect.
class IconTap : public QToolButton {
    Q_OBJECT
public:
    IconTap(const QIcon& icon, int size, std::function<void()> onTap, QWidget* parent = nullptr);
    void setIconSide(int size);
};
