/*
 * Builds the account-form buttons on top of CustomButton. The fill and border follow the kind, and
 * the width is a fixed fraction of W() that is reapplied on every resize. A disabled button is
 * drawn faded. back and next build the two common buttons with their object names.
 */
#include "FormButton.h"

#include "Components/Styles.h"
#include "Shared/Navigator.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

namespace {
QColor fillOf(FormButton::Kind kind) {
    switch (kind) {
    case FormButton::Kind::Filled:
        return QColor(Styles::accent);
    case FormButton::Kind::Orange:
        return QColor(Styles::orange);
    case FormButton::Kind::Outlined:
        break;
    }
    // Outlined leaves the switch and gets a transparent fill.
    return QColor(Qt::transparent);
}
} // namespace

// The border is orange only for Kind::Orange; both other kinds use the accent colour.
FormButton::FormButton(Kind kind, QString text, std::function<void()> onTap, qreal widthFraction, bool arrow,
                       QWidget* parent)
    : CustomButton(fillOf(kind), kind == Kind::Orange ? QColor(Styles::orange) : QColor(Styles::accent),
                   arrow, std::move(text), std::move(onTap), true, false, parent),
      m_widthFraction(widthFraction) {
    windowResized();
}

void FormButton::windowResized() {
    CustomButton::windowResized();
    // With the default fraction of 0.12 and W() at 1500, the argument is 180.
    setFixedWidth(px(m_widthFraction * W()));
}

void FormButton::changeEvent(QEvent* event) {
    CustomButton::changeEvent(event);
    // Only changes to the enabled state alter the effect.
    if (event->type() != QEvent::EnabledChange)
        return;
    if (isEnabled()) {
        // Setting no effect removes the fade.
        setGraphicsEffect(nullptr);
    } else {
        // A new effect is made on each disable; QWidget deletes the previously installed effect
        // when a new one is set.
        auto* faded = new QGraphicsOpacityEffect(this);
        faded->setOpacity(0.4);
        setGraphicsEffect(faded);
    }
}

FormButton* FormButton::back(QWidget* screen, qreal widthFraction) {
    auto* button = new FormButton(
        Kind::Outlined, QStringLiteral("Back"),
        [screen] {
            // The click pops only while screen's route is the top one; otherwise it does nothing.
            if (Navigator* navigator = Navigator::ofTopRoute(screen))
                navigator->pop();
        },
        widthFraction);
    button->setObjectName(QStringLiteral("backButton"));
    return button;
}

FormButton* FormButton::next(std::function<void()> onTap, qreal widthFraction) {
    auto* button =
        new FormButton(Kind::Filled, QStringLiteral("Next"), std::move(onTap), widthFraction, true);
    button->setObjectName(QStringLiteral("nextButton"));
    return button;
}
