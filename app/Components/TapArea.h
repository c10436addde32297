#pragma once

#include <QWidget>

class QLabel;

#include <functional>

// A group of widgets that together form one tap target: a click anywhere on it runs the action.
class TapArea : public QWidget {
    Q_OBJECT
public:
    explicit TapArea(std::function<void()> onTap, QWidget* parent = nullptr);
    // An icon above its label (plain text), both centred, as one tap target.
    static TapArea* iconOverLabel(std::function<void()> onTap, QLabel*& icon, QLabel*& text,
                                  const QString& label, QWidget* parent);
    void tap();

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
};
