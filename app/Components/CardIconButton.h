#pragma once

#include <QToolButton>

// The icon control of a card in a grid (heart, delete, open), for the pointer only: it takes no
// keyboard focus, which it could not show. A double click on it counts as one click: the first
// click may remove the card, and the second press would then act on the card that moved under the
// pointer.
class CardIconButton : public QToolButton {
    Q_OBJECT
public:
    explicit CardIconButton(QWidget* parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_swallowRelease = false;
};
