/*
 * Keeps one line edit per character and routes every key press and input-method commit on them
 * through one event filter, so the boxes' own editing never runs. Typing and pasting go through
 * typed, which keeps printable characters, fills boxes from the focused one and moves the focus
 * on. Deleting empties one box and moves the focus back. Each change ends in announce, which emits
 * textChanged only when the joined text differs from the last one sent.
 */
#include "CodeEntryField.h"

#include "Styles.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr QRgb kBoxOutline = 0xFFA3A3AB;

// The text split into characters as the user sees them counted (a surrogate pair stays whole).
QStringList codeCharacters(const QString& text) {
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        characters << text.mid(i, length);
        i += length - 1;
    }
    return characters;
}

// What a key press or an input method puts into a box: printable characters only (no Tab,
// Return or other control characters).
QString printable(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (!c.isNonCharacter() && c.category() != QChar::Other_Control && c != QChar::LineSeparator &&
            c != QChar::ParagraphSeparator)
            kept += c;
    return kept;
}
} // namespace

CodeEntryField::CodeEntryField(int boxCount, QWidget* parent)
    : QWidget(parent), m_row(new QHBoxLayout(this)) {
    m_row->setContentsMargins(0, 0, 0, 0);
    // There is at least one box, so first() and last() always have a box to return.
    for (int i = 0; i < qMax(1, boxCount); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("codeBox%1").arg(i));
        box->setAlignment(Qt::AlignCenter);
        box->setFrame(false);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        box->setDragEnabled(false);
        box->setAcceptDrops(false);
        box->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhPreferNumbers);
        box->installEventFilter(this);
        m_boxes << box;
    }
    setFocusProxy(m_boxes.first());
    layOut();
    applyLook();
}

QString CodeEntryField::text() const {
    QString joined;
    for (const QLineEdit* box : m_boxes)
        joined += box->text();
    return joined;
}

void CodeEntryField::setText(const QString& text) {
    const QStringList characters = codeCharacters(text);
    // Every box is set, and value() gives an empty string to the boxes past the text's end.
    for (int i = 0; i < boxCount(); ++i)
        m_boxes[i]->setText(characters.value(i));
    announce();
}

void CodeEntryField::setBoxSize(int side) {
    m_boxSize = qMax(0, side);
    layOut();
    applyLook();
}

void CodeEntryField::setCornerRadius(int radius) {
    m_radius = qMax(0, radius);
    applyLook();
}

void CodeEntryField::focusFirstEmpty() {
    for (QLineEdit* box : m_boxes)
        if (box->text().isEmpty()) {
            box->setFocus();
            return;
        }
    m_boxes.last()->setFocus();
}

int CodeEntryField::fill(int index, const QString& characters) {
    int at = index;
    for (const QString& character : codeCharacters(characters)) {
        if (at >= boxCount())
            break;
        m_boxes[at++]->setText(character);
    }
    return at;
}

void CodeEntryField::typed(int index, const QString& characters) {
    const QString kept = printable(characters);
    if (kept.isEmpty())
        return;
    const int next = fill(index, kept);
    announce();
    // A fill that runs past the last box leaves the focus on the last box.
    focusBox(qMin(next, boxCount() - 1));
}

void CodeEntryField::empty(int index) {
    // Backspace on an empty box does nothing and does not move the focus.
    if (m_boxes[index]->text().isEmpty())
        return;
    m_boxes[index]->clear();
    announce();
    focusBefore(index);
}

void CodeEntryField::focusBox(int index) {
    if (index >= 0 && index < boxCount())
        m_boxes[index]->setFocus(Qt::OtherFocusReason);
}

void CodeEntryField::focusBefore(int index) {
    QLineEdit* box = m_boxes[index];
    // Walks the focus chain backwards and skips widgets in other windows, widgets without Tab
    // focus, disabled or hidden ones, and those with a focus proxy. The walk stops if it comes
    // back to the box.
    for (QWidget* w = box->previousInFocusChain(); w && w != box; w = w->previousInFocusChain())
        if (w->window() == box->window() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible() && !w->focusProxy()) {
            w->setFocus(Qt::BacktabFocusReason);
            return;
        }
}

bool CodeEntryField::eventFilter(QObject* watched, QEvent* event) {
    // Events of any object other than a box go to the base filter.
    const int index = m_boxes.indexOf(qobject_cast<QLineEdit*>(watched));
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    // A disabled field (an expired code) takes nothing, whoever sends the keys.
    if (!isEnabled() && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod))
        return true;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            QString pasted = QApplication::clipboard()->text();
            // Line breaks and tabs are removed anywhere in the clipboard text and spaces are
            // trimmed at its ends, so a code copied from a message fills the boxes.
            pasted.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char('\t'));
            typed(index, pasted.trimmed());
            return true;
        }
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            empty(index);
            return true;
        case Qt::Key_Left:
            focusBox(index - 1);
            return true;
        case Qt::Key_Right:
            focusBox(index + 1);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // Returning false gives these keys their normal handling instead of typing them as
            // text.
            return false;
        default:
            break;
        }
        // Shortcuts (copy, select all, undo) would edit one box behind the field's back.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return true;
        // Plain and shifted keys become their text; a key with no printable text is dropped in
        // typed.
        typed(index, key->text());
        return true;
    }
    case QEvent::InputMethod: {
        auto* input = static_cast<QInputMethodEvent*>(event);
        typed(index, input->commitString());
        return true;
    }
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

void CodeEntryField::changeEvent(QEvent* event) {
    // The sheet is rebuilt on enabled and palette changes so the boxes' look follows them.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::PaletteChange)
        applyLook();
    QWidget::changeEvent(event);
}

void CodeEntryField::layOut() {
    // Removing every item lets the row be rebuilt in either mode; the boxes stay children of the
    // field.
    while (QLayoutItem* item = m_row->takeAt(0))
        delete item;
    if (m_boxSize > 0) {
        // Fixed squares with the free width spread between them.
        m_row->setSpacing(0);
        for (int i = 0; i < boxCount(); ++i) {
            // Stretches go only between boxes, so the first and last boxes sit at the field's
            // edges.
            if (i > 0)
                m_row->addStretch(1);
            m_boxes[i]->setFixedSize(m_boxSize, m_boxSize);
            m_row->addWidget(m_boxes[i]);
        }
        setMinimumHeight(m_boxSize);
        return;
    }
    m_row->setSpacing(8);
    for (QLineEdit* box : m_boxes) {
        box->setMinimumSize(24, 48);
        box->setMaximumSize(QWIDGETSIZE_MAX, 48);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_row->addWidget(box, 1);
    }
    setMinimumHeight(48);
}

void CodeEntryField::applyLook() {
    // The font is 9/20 of the side and at least 10: the default side of 40 gives 18 pixels.
    const int side = m_boxSize > 0 ? m_boxSize : 48;
    const QString sheet = QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %2px; "
                                         "background: transparent; font-size: %3px; padding: 0; }"
                                         "QLineEdit:focus { border: 2px solid %4; }")
                              .arg(QColor(kBoxOutline).name())
                              .arg(m_radius)
                              .arg(qMax(10, side * 9 / 20))
                              .arg(QColor(Styles::accent).name());
    for (QLineEdit* box : m_boxes)
        box->setStyleSheet(sheet);
}

void CodeEntryField::announce() {
    const QString joined = text();
    // A setText that leaves the characters unchanged emits nothing.
    if (joined == m_lastText)
        return;
    m_lastText = joined;
    Q_EMIT textChanged(joined);
}
