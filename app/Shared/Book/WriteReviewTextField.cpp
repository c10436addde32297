/*
 * Sets up a plain-text review box whose font size follows the window width. It is restyled when
 * built, and again when shown or reparented, because the window it measures can change at those
 * points.
 */
#include "WriteReviewTextField.h"

#include "Components/AppFonts.h"
#include "Components/SizedWidget.h"

#include <QEvent>

WriteReviewTextField::WriteReviewTextField(bool desktop, QString hintText, QWidget* parent)
    : QPlainTextEdit(parent), m_desktop(desktop) {
    setObjectName(QStringLiteral("WriteReviewTextField"));
    setPlaceholderText(hintText);
    setTabChangesFocus(true);
    setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    setStyleSheet(QStringLiteral("#WriteReviewTextField { border: 2px solid #A3A3AB; border-radius: 12px; "
                                 "padding: 8px; background: transparent; }"));
    restyle();
}

bool WriteReviewTextField::event(QEvent* event) {
    // Restyling on show and on reparenting picks up the size of the window it is in by then, which
    // may differ from the one seen in the constructor.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        restyle();
    return QPlainTextEdit::event(event);
}

void WriteReviewTextField::restyle() {
    const QSize window = SizedWidget::windowSizeOf(this);
    // Example: a 1600 px wide desktop window gives 0.0105 × 1600 = 16.8, and a 400 px compact one
    // gives 0.042 × 400 = 16.8.
    const QFont font = AppFonts::murecho((m_desktop ? 0.0105 : 0.042) * window.width());
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0xFFA3A3AB));
    setPalette(palette);
    // At most nine lines.
    setMaximumHeight(fontMetrics().lineSpacing() * 9 + 24);
}
