/*
 * Lays out one card: a bold accent-coloured title and a tappable action label on the top line,
 * then the value centred in an outlined box. The title and action label follow the localisation
 * through PickedTexts. Only setValue changes the value after construction.
 */
#include "UpdateCard.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "l10n/PickedTexts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

UpdateCard::UpdateCard(TextPair title, TextPair actionLabel, QString value, std::function<void()> action,
                       QWidget* parent)
    : QWidget(parent), m_title(new QLabel(this)), m_action(new TapArea(std::move(action), this)),
      m_value(new QLabel(value)) {
    m_title->setTextFormat(Qt::PlainText);
    PickedTexts::keepText(m_title, title);
    m_title->setFont(AppFonts::outfit(17, QFont::Bold));
    // The accent colour is given as a style sheet so it overrides the palette colour.
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_action->setObjectName(QStringLiteral("cardAction"));
    m_action->setCursor(Qt::PointingHandCursor);
    // The label is a child of the TapArea and fills its layout, so tapping the text triggers the
    // action.
    auto* label = new QLabel(m_action);
    PickedTexts::keepText(label, actionLabel);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::outfit(13, QFont::Light));
    auto* actionRow = new QHBoxLayout(m_action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(label);

    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("valueBox"));
    // The selector names the frame, so the border and radius do not spread to the label inside it.
    box->setStyleSheet(QStringLiteral("QFrame#valueBox { border: 1px solid #A3A3AB; border-radius: 12px; }"));
    m_value->setTextFormat(Qt::PlainText); // the backend's e-mail is never markup
    m_value->setAlignment(Qt::AlignCenter);
    m_value->setFont(AppFonts::outfit(15));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(12, 14, 12, 14);
    boxLayout->addWidget(m_value);

    auto* top = new QHBoxLayout();
    top->addWidget(m_title);
    // The stretch pushes the action label to the right edge.
    top->addStretch(1);
    top->addWidget(m_action);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(top);
    column->addWidget(box);
}

void UpdateCard::setValue(const QString& value) {
    m_value->setText(value);
}
