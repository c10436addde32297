/*
 * Sizes the shared form button for the compact column and provides its Back and Next presets. Each
 * resize fixes the width at m_share of the content width and the font at 3.5 % of the column
 * width. A Back button also keeps its two-language label and picks the text again when the
 * language changes.
 */
#include "CompactButton.h"

#include "CompactAccountPage.h"
#include "Components/AppFonts.h"
#include "Shared/Navigator.h"
#include "l10n/AccountTexts.h"

#include <QEvent>

CompactButton::CompactButton(Kind kind, QString text, std::function<void()> onTap, qreal share, bool arrow,
                             QWidget* parent)
    : FormButton(kind, std::move(text), std::move(onTap), 0.1, arrow, parent), m_share(share) {
    windowResized();
}

void CompactButton::windowResized() {
    FormButton::windowResized();
    const qreal column = CompactAccountPage::columnWidth(this);
    // With the default share 0.48 and 444 of content, the button is about 213 wide, leaving a gap
    // between two buttons in a row.
    setFixedWidth(px(m_share * CompactAccountPage::contentWidth(this)));
    setLook(10, AppFonts::murecho(0.035 * column));
}

CompactButton* CompactButton::back(QWidget* screen, qreal share) {
    auto* button = new CompactButton(
        Kind::Outlined, AccountTexts::back.text(screen),
        [screen] {
            if (Navigator* navigator = Navigator::ofTopRoute(screen))
                navigator->pop();
        },
        share);
    button->setObjectName(QStringLiteral("backButton"));
    // Only the Back preset sets m_label, so a Next button keeps the text it was given across
    // language changes.
    button->m_label = &AccountTexts::back;
    return button;
}

void CompactButton::changeEvent(QEvent* event) {
    FormButton::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_label)
        setText(m_label->text(this));
}

CompactButton* CompactButton::next(const QString& text, std::function<void()> onTap, qreal share) {
    auto* button = new CompactButton(Kind::Filled, text, std::move(onTap), share, true);
    button->setObjectName(QStringLiteral("nextButton"));
    return button;
}
