#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLineEdit;

// A field of separate one-character boxes for an e-mailed code, bound to one text: the boxes'
// characters joined in order. A click focuses the box clicked. Typing fills the focused box and
// moves on to the next; a box that becomes empty (Backspace, Delete) sends the focus to the
// element before it, which keeps its text; a paste fills the boxes from the focused one on. The
// boxes never hold more characters than there are boxes. Any character is taken (a code may hold
// letters).
class CodeEntryField : public QWidget {
    Q_OBJECT
public:
    explicit CodeEntryField(int boxCount, QWidget* parent = nullptr);

    int boxCount() const { return static_cast<int>(m_boxes.size()); }
    QLineEdit* box(int index) const { return m_boxes.value(index); }
    // The boxes' characters in order (empty boxes add nothing).
    QString text() const;
    // Fills the boxes from the first with the text's characters; the boxes past its end are emptied
    // and characters past the last box are dropped.
    void setText(const QString& text);
    void clear() { setText(QString()); }
    // Square boxes of this side spread over the width; 0 makes the boxes share the width equally.
    void setBoxSize(int side);
    void setCornerRadius(int radius);
    // Puts the keyboard focus on the first empty box (the last one when all are full).
    void focusFirstEmpty();

Q_SIGNALS:
    // The joined text changed, by typing, a paste or setText.
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Puts characters into the boxes from index on; returns the box after the last one filled.
    int fill(int index, const QString& characters);
    void typed(int index, const QString& characters);
    // Empties a box that holds a character and moves the focus back; an empty box stays as it is.
    void empty(int index);
    void focusBox(int index);
    // The focus to the element before the box in the window's Tab order.
    void focusBefore(int index);
    void layOut();
    void applyLook();
    void announce();

    QList<QLineEdit*> m_boxes;
    QHBoxLayout* m_row;
    int m_boxSize = 40;
    int m_radius = 5;
    QString m_lastText;
};
