#pragma once

#include <QWidget>

#include <functional>
#include <optional>

// A thin strip along the right edge of a page whose end drawer has no button: a drag from the
// edge towards the page opens the drawer, as end drawers open on a page without a menu.
class EdgeDragOpener : public QWidget {
    Q_OBJECT
public:
    // Lies over the right edge of the page (its parent), above the children it has so far, and
    // follows its size.
    EdgeDragOpener(QWidget* page, std::function<void()> open);

    // The strip's width and how far the pointer must move towards the page (logical pixels).
    static constexpr int stripWidth = 20;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void place();
    // Opens the drawer once the pointer is far enough left of where it was pressed.
    void follow(const QPointF& at);

    std::function<void()> m_open;
    std::optional<QPointF> m_pressedAt; // in the page's coordinates
};
