/*
 * Frames a page body under a compact top bar titled "Profile" / "Profil" by language, with no
 * margins or spacing, so the body fills the rest of the page.
 */
#include "InfoPageCompact.h"

#include "Components/CustomAppBar.h"
#include "Components/InfoBody.h"
#include "l10n/AppLocalizations.h"
#include "l10n/PickedTexts.h"

#include <QVBoxLayout>

InfoPageCompact::InfoPageCompact(InfoBody* body, QWidget* parent)
    : ThemedPage(parent),
      m_appBar(new CustomAppBar(QString(), CustomAppBar::Options{false, false, true}, this)), m_body(body) {
    PickedTexts::keepText(m_appBar->titleLabel(), {"Profile", "Profil"});
    // From here the page owns the body.
    body->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(body, 1);
}
