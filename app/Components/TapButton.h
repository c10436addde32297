#pragma once

#include "SizedWidget.h"

#include <QColor>
#include <QFont>

#include <functional>

// One tap target drawn as a rounded rectangle with a centred text and an optional forward
// arrow; a click anywhere on it runs its action. It shows no hover, focus or press effect.
class TapButton : public SizedWidget {
    Q_OBJECT
public:
    TapButton(QColor fill, QColor border, bool arrow, QString text, std::function<void()> onTap,
              QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text) {
        m_text = text;
        update();
    }
    const QFont& textFont() const { return m_font; }
    QColor fillColor() const { return m_fill; }
    QColor textColor() const;
    bool hasArrow() const { return m_arrow; }
    // Runs the action as a click would.
    void tap();

Q_SIGNALS:
    void tapped();

protected:
    void setLook(qreal radius, const QFont& font, int arrowSize = 15);
    void setTextColor(QColor color) { m_textColor = color; }
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_fill;
    QColor m_border;
    QColor m_textColor;
    bool m_arrow;
    QString m_text;
    std::function<void()> m_onTap;
    qreal m_radius = 10;
    QFont m_font;
    int m_arrowSize = 15;
    bool m_pressed = false;
};
