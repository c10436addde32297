#pragma once

#include <QToolButton>

#include <functional>

// An icon that runs an action when clicked, without frame, hover or press effect. It is a pointer's
// tap only: it takes no keyboard focus, which it could not show, so that Space never acts on it
// unseen.
class IconTap : public QToolButton {
    Q_OBJECT
public:
    IconTap(const QIcon& icon, int size, std::function<void()> onTap, QWidget* parent = nullptr);
    void setIconSide(int size);
};
