/*
 * Lays out a dialog as a plain-text title, a content column that callers fill through content() or
 * addText(), and a button row pushed to the right. Buttons are found again by the object name
 * "button:" plus their text, so button() cannot tell apart two buttons with the same text. The
 * dialog deletes itself when closed.
 */
#include "ReaderDialog.h"

#include "Components/Styles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ReaderDialog::ReaderDialog(const QString& title, QWidget* parent)
    : QDialog(parent), m_title(new QLabel(title, this)), m_content(new QVBoxLayout()),
      m_buttons(new QHBoxLayout()) {
    setObjectName(QStringLiteral("dialog:") + title);
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(360);
    // Plain text, so a title is never read as markup.
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    QFont font = m_title->font();
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    m_title->setFont(font);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 14);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addLayout(m_content);
    // The stretch comes first, so the buttons sit at the right end of the row.
    m_buttons->addStretch(1);
    column->addLayout(m_buttons);
}

QLabel* ReaderDialog::addText(const QString& text) {
    auto* label = new QLabel(text, this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    m_content->addWidget(label);
    return label;
}

QPushButton* ReaderDialog::addButton(const QString& text, std::function<void()> action, QColor colour,
                                     bool closes) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QStringLiteral("button:") + text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 8px 14px; color: %1; }")
                              .arg((colour.isValid() ? colour : QColor(Styles::accent)).name()));
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action), closes] {
        // close() comes first, so the dialog is already hidden when the action runs.
        if (closes)
            close();
        if (action)
            action();
    });
    m_buttons->addWidget(button);
    return button;
}

QPushButton* ReaderDialog::button(const QString& text) const {
    // findChild returns the first child with that name.
    return findChild<QPushButton*>(QStringLiteral("button:") + text);
}

QString ReaderDialog::title() const {
    return m_title->text();
}

ReaderDialog* ReaderDialog::present() {
    // Window-modal blocks only the parent's window, and show() returns at once.
    setWindowModality(Qt::WindowModal);
    show();
    return this;
}
