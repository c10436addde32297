#pragma once

#include "Components/SizedWidget.h"

#include <QColor>

#include <functional>

// An outlined chip of the statistics screens: corners of radius 10, an orange border and text
// (Murecho, one line cut with an ellipsis); optionally filled and of a fixed size. A search term
// shown in it is plain text.
class CustomKeywordButtonText : public SizedWidget {
    Q_OBJECT
public:
    CustomKeywordButtonText(QString text, QColor fill, bool fixedSize, bool desktopSizing, bool useFill,
                            QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setFill(const QColor& fill, bool useFill);
    bool usesFill() const { return m_useFill; }
    QColor fill() const { return m_fill; }
    // A tap action and a hover callback, for the chip that opens the per-student screen.
    void setOnTap(std::function<void()> onTap);
    void setOnHover(std::function<void(bool)> onHover);
    void tap();
    // Holds a fixed-size chip to this fraction of the window width (the overview's chip).
    void setWidthLimit(qreal fraction);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void windowResized() override;

private:
    qreal fixedWidthFraction() const;

    QString m_text;
    QColor m_fill;
    bool m_fixedSize;
    bool m_desktop;
    bool m_useFill;
    qreal m_widthLimit = 0;
    std::function<void()> m_onTap;
    std::function<void(bool)> m_onHover;
};
