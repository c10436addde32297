#pragma once

#include "Components/SizedWidget.h"

#include <functional>

class QLabel;

// A section title of the compact shelves with its "View all >" link at the right; a tap anywhere
// on the row runs the action.
class ViewAllWidget : public SizedWidget {
    Q_OBJECT
public:
    ViewAllWidget(QString title, std::function<void()> onTap, QWidget* parent = nullptr);

    QLabel* titleLabel() const { return m_title; }
    QLabel* linkLabel() const { return m_link; }
    void tap();

protected:
    void windowResized() override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_onTap;
    QLabel* m_title;
    QLabel* m_link;
};
