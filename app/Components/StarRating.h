#pragma once

#include <QWidget>

#include <optional>

// Five stars in a row: the first `value` filled orange, the others grey. Read-only, or chosen by a
// tap on the n-th star (whole stars only).
class StarRating : public QWidget {
    Q_OBJECT
public:
    explicit StarRating(bool selectable, QWidget* parent = nullptr);

    std::optional<int> value() const { return m_value; }
    void setValue(std::optional<int> value);
    // How many stars are drawn filled while no value is chosen (none unless given).
    void setShownWithoutValue(int stars);
    void setStarSize(int size);
    QSize sizeHint() const override;
    // The star under a point, 1 to 5, or nothing.
    std::optional<int> starAt(QPoint point) const;

Q_SIGNALS:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_selectable;
    std::optional<int> m_value;
    int m_shownWithoutValue = 0;
    int m_size = 24;
};
