#pragma once

#include <QWidget>

#include <functional>

class QRadioButton;

// A radio choice with its title: selected when its value equals the group's value; choosing it
// calls the action with its value.
class CustomRadioListTile : public QWidget {
    Q_OBJECT
public:
    CustomRadioListTile(QString title, bool value, bool groupValue, std::function<void(bool)> onChanged,
                        QWidget* parent = nullptr);

    QString title() const { return m_title; }
    bool isSelected() const;
    // Chooses the tile as a tap would.
    void choose();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_title;
    bool m_value;
    QRadioButton* m_radio;
    std::function<void(bool)> m_onChanged;
};
