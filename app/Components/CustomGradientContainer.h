#pragma once

#include <QWidget>

// A panel with corners of radius 25 and a top-to-bottom gradient (accent or orange at low
// opacity fading out) around its child; it takes 18 shares of the free space of its row or
// column.
class CustomGradientContainer : public QWidget {
    Q_OBJECT
public:
    CustomGradientContainer(bool orange, QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    bool isOrange() const { return m_orange; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_orange;
    QWidget* m_child;
};
