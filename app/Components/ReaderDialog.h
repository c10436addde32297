#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;

// The dialogs of the readers: a title, a content column and a row of text buttons at the end,
// on a card with rounded corners in the theme's colours. Opened without blocking.
class ReaderDialog : public QDialog {
    Q_OBJECT
public:
    ReaderDialog(const QString& title, QWidget* parent);

    QVBoxLayout* content() const { return m_content; }
    QLabel* addText(const QString& text);
    // A text button; the action runs after the dialog closes when closes is true.
    QPushButton* addButton(const QString& text, std::function<void()> action = {}, QColor colour = QColor(),
                           bool closes = true);
    QPushButton* button(const QString& text) const;
    QString title() const;
    // Shows the dialog window-modal and returns it.
    ReaderDialog* present();

private:
    QLabel* m_title;
    QVBoxLayout* m_content;
    QHBoxLayout* m_buttons;
};
