#pragma once

#include <QLabel>

#include <functional>

// The eye at the end of a password field: a crossed-out eye while the text is hidden, an open eye
// while it is shown; a click runs the action (which flips the hide flag).
class EyeToggle : public QLabel {
    Q_OBJECT
public:
    EyeToggle(std::function<void()> onTap, QWidget* parent = nullptr);

    void setAction(std::function<void()> onTap) { m_onTap = std::move(onTap); }
    void showHidden(bool hidden);
    bool showsHidden() const { return m_hidden; }
    void setIconSize(int size);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
    bool m_hidden = true;
    int m_size = 20;
};
