/*
 * A labelled-less outlined text field: a framed box holding a line edit (and an optional trailing
 * widget from the options) sits above a label for the validation message, which stays hidden until
 * a message exists. The options set the placeholder, enabled state, echo mode and leading icon,
 * and decide whether each user edit validates and what Return does. validate() sets m_hasError and
 * then re-applies the look, so the outline colour and the message label always follow the last
 * validation. applyLook() keeps its font size and padding in members so that later calls reuse
 * them.
 */
#include "OutlinedTextField.h"

#include "AppFonts.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The grey of the outline, of the placeholder text and of the base error outline; a subclass gives
// the error outline its own colour through errorBorderColor().
constexpr QRgb kGrey = 0xFFA3A3AB;
constexpr int kBorderWidth = 2;
} // namespace

OutlinedTextField::OutlinedTextField(FieldOptions options, QWidget* parent)
    : SizedWidget(parent), m_box(new QWidget(this)), m_edit(new QLineEdit(m_box)),
      m_message(new QLabel(this)), m_options(std::move(options)) {
    m_box->setObjectName(QStringLiteral("fieldBox"));
    m_edit->setPlaceholderText(m_options.hintText);
    m_edit->setEnabled(m_options.enabled);
    m_edit->setFrame(false);
    // No word suggestions, no auto-correction.
    m_edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_edit->setEchoMode(m_options.obscure ? QLineEdit::Password : QLineEdit::Normal);
    if (!m_options.prefixIcon.isNull())
        m_edit->addAction(m_options.prefixIcon, QLineEdit::LeadingPosition);

    auto* boxRow = new QHBoxLayout(m_box);
    boxRow->setContentsMargins(12, 0, 8, 0);
    boxRow->addWidget(m_edit, 1);
    if (m_options.suffix) {
        // Reparented to the box so that it sits inside the outline and is deleted with it.
        m_options.suffix->setParent(m_box);
        boxRow->addWidget(m_options.suffix);
    }

    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    m_message->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_box);
    column->addWidget(m_message);

    connect(m_edit, &QLineEdit::textEdited, this, [this] {
        if (m_options.validationMode == FieldOptions::ValidationMode::OnUserInteraction)
            validate();
    });
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        if (m_options.onSubmitted)
            m_options.onSubmitted(m_edit->text());
        if (m_options.keyboardAction == FieldOptions::KeyboardAction::Next)
            focusNextChild();
    });
    if (m_options.autofocus)
        QTimer::singleShot(0, m_edit, [edit = m_edit] { edit->setFocus(); });
    applyLook(m_fontPixelSize, m_verticalPadding);
}

QString OutlinedTextField::text() const {
    return m_edit->text();
}

void OutlinedTextField::setObscure(bool obscure) {
    m_options.obscure = obscure;
    m_edit->setEchoMode(obscure ? QLineEdit::Password : QLineEdit::Normal);
}

QString OutlinedTextField::errorText() const {
    return m_hasError ? m_message->text() : QString();
}

bool OutlinedTextField::validate() {
    // With no validator there is never a message, so the field never shows an error.
    const std::optional<QString> message =
        m_options.validator ? m_options.validator(m_edit->text()) : std::nullopt;
    m_hasError = message.has_value();
    if (m_hasError) {
        // At most two lines of the message.
        const QStringList lines = message->split(QLatin1Char('\n'));
        // A message "a\nb\nc" is shown as "a\nb".
        m_message->setText(lines.mid(0, 2).join(QLatin1Char('\n')));
        const int lineHeight = m_message->fontMetrics().lineSpacing();
        // Two line spacings and 2 px: word-wrapped lines past the second are cut off too.
        m_message->setMaximumHeight(lineHeight * 2 + 2);
    }
    m_message->setVisible(m_hasError);
    // Re-applied so that the outline takes the colour of the new state.
    applyLook(m_fontPixelSize, m_verticalPadding);
    return !m_hasError;
}

void OutlinedTextField::changeEvent(QEvent* event) {
    SizedWidget::changeEvent(event);
    // The validator runs again so that its message is produced anew.
    if (event->type() == QEvent::LanguageChange && m_hasError)
        validate();
}

QColor OutlinedTextField::errorBorderColor() const {
    return QColor(kGrey);
}

void OutlinedTextField::applyLook(int fontPixelSize, int verticalPadding) {
    m_fontPixelSize = fontPixelSize;
    m_verticalPadding = verticalPadding;
    const QFont font = AppFonts::murecho(fontPixelSize);
    // A box of fixed height keeps its text line whole: the padding gives way first.
    int padding = verticalPadding;
    if (m_box->maximumHeight() < QWIDGETSIZE_MAX) {
        // For a box at most 40 px high and a font 17 px high: room = 40 - 4 - 17 - 2 = 17, and the
        // padding is 8 of the 10 asked; a negative room gives no padding.
        const int room = m_box->maximumHeight() - 2 * kBorderWidth - QFontMetrics(font).height() - 2;
        padding = std::clamp(room / 2, 0, verticalPadding);
    }
    const QColor border = m_hasError ? errorBorderColor() : QColor(kGrey);
    m_box->setStyleSheet(QStringLiteral("QWidget#fieldBox { border: %3px solid %1; border-radius: 8px; }"
                                        "QLineEdit { background: transparent; padding: %2px 0px; }")
                             .arg(border.name())
                             .arg(padding)
                             .arg(kBorderWidth));
    m_edit->setFont(font);
    QPalette palette = m_edit->palette();
    // The placeholder is drawn in the same grey as the outline.
    palette.setColor(QPalette::PlaceholderText, QColor(kGrey));
    m_edit->setPalette(palette);
}
