/*
 * Builds the search field from a bordered box that holds a frameless line edit and a round accent
 * button, with a red message hidden below. A tap on the button validates the text and emits
 * searchRequested, and every edit is forwarded as textChanged. windowResized sizes everything from
 * the window, by its height on desktop and by its width otherwise. The constructor calls it once
 * so the first layout already has sizes.
 */
#include "StudentSearchField.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "StatisticsGlyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

StudentSearchField::StudentSearchField(bool desktopSizing, QWidget* parent)
    : SizedWidget(parent), m_desktop(desktopSizing), m_box(new QWidget(this)), m_edit(new QLineEdit(m_box)),
      m_button(new TapArea([this] { tapSearch(); }, m_box)), m_icon(new QLabel(m_button)),
      m_message(new QLabel(this)) {
    // The object name scopes the border rule to this box, so the line edit and button inside it do
    // not take the border.
    m_box->setObjectName(QStringLiteral("studentSearchBox"));
    m_box->setAttribute(Qt::WA_StyledBackground);
    m_box->setStyleSheet(QStringLiteral("#studentSearchBox { border: 2px solid %1; border-radius: 12px; }")
                             .arg(QColor(Styles::accent).name()));
    m_edit->setPlaceholderText(QStringLiteral("Search Student ID"));
    m_edit->setFrame(false);
    m_edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    m_edit->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    // Caps what can be typed or set at 256 characters.
    m_edit->setMaxLength(256);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor(0xFFA3A3AB));
    m_edit->setPalette(palette);
    m_button->setObjectName(QStringLiteral("studentSearchButton"));
    m_button->setAttribute(Qt::WA_StyledBackground);
    m_button->setStyleSheet(QStringLiteral("#studentSearchButton { background: %1; border-radius: 14px; }")
                                .arg(QColor(Styles::accent).name()));
    m_button->setCursor(Qt::PointingHandCursor);
    auto* buttonLayout = new QHBoxLayout(m_button);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->addWidget(m_icon, 0, Qt::AlignCenter);
    auto* row = new QHBoxLayout(m_box);
    row->setContentsMargins(12, 4, 4, 4);
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
    // Plain text keeps the message from being read as rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setStyleSheet(QStringLiteral("color: #D32F2F;"));
    m_message->hide();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_box);
    column->addWidget(m_message);
    connect(m_edit, &QLineEdit::textChanged, this, &StudentSearchField::textChanged);
    windowResized();
}

QString StudentSearchField::text() const {
    return m_edit->text();
}

void StudentSearchField::setText(const QString& text) {
    m_edit->setText(text);
}

bool StudentSearchField::validate() {
    // Only an empty string fails. Text of spaces alone counts as valid and is emitted unchanged.
    const bool valid = !m_edit->text().isEmpty();
    // A valid field clears the message as well as hiding it.
    m_message->setText(valid ? QString() : QStringLiteral("Enter Student ID"));
    m_message->setVisible(!valid);
    return valid;
}

void StudentSearchField::tapSearch() {
    if (validate())
        emit searchRequested(m_edit->text());
}

void StudentSearchField::windowResized() {
    // For example, a height of 50 gives a 42×42 button, which fits between the row's 4-pixel top
    // and bottom margins, and a 21-pixel icon.
    const int height = m_desktop ? px(0.05 * H()) : px(0.12 * W());
    m_button->setFixedSize(height - 8, height - 8);
    // The icon is drawn at the widget's device pixel ratio so that it stays sharp on scaled
    // screens.
    m_icon->setPixmap(StatisticsGlyphs::pixmap(StatisticsGlyphs::Glyph::Search, QColor(0xFFF5F5F5),
                                               (height - 8) / 2, devicePixelRatioF()));
    m_box->setFixedHeight(height);
    const QFont font = AppFonts::murecho(m_desktop ? 0.017 * H() : 0.035 * W());
    m_edit->setFont(font);
    m_message->setFont(AppFonts::murecho(m_desktop ? 0.014 * H() : 0.03 * W()));
}
