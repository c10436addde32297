/*
 * Shows a centred "No book found", localised, set through PickedTexts::keep on the label and
 * resized with the window.
 */
#include "CustomReadingListText.h"

#include "Components/AppFonts.h"
#include "l10n/AppLocalizations.h"
#include "l10n/PickedTexts.h"

#include <QLabel>
#include <QVBoxLayout>

CustomReadingListText::CustomReadingListText(QWidget* parent)
    : SizedWidget(parent), m_text(new QLabel(this)) {
    m_text->setTextFormat(Qt::PlainText);
    m_text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_text);
    column->addStretch(1);
    PickedTexts::keep(m_text, [this] {
        m_text->setText(AppLocalizations::pick(this, QStringLiteral("No book found"),
                                               QStringLiteral("Aucun livre trouvé")));
    });
    windowResized();
}

QString CustomReadingListText::text() const {
    return m_text->text();
}

void CustomReadingListText::windowResized() {
    // The font is 2 % of the window's height and the top margin 20 %, so the text sits below the
    // top of its area.
    m_text->setFont(AppFonts::outfit(0.02 * H()));
    layout()->setContentsMargins(0, px(0.2 * H()), 0, 0);
}
