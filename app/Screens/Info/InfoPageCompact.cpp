#include "InfoPageCompact.h"

#include "Components/CustomAppBar.h"
#include "Components/InfoBody.h"
#include "l10n/AppLocalizations.h"

#include <QVBoxLayout>

InfoPageCompact::InfoPageCompact(InfoBody* body, QWidget* parent)
    : ThemedPage(parent), m_appBar(new CustomAppBar(AppLocalizations::pick(parent, QStringLiteral("Profile"),
                                                                           QStringLiteral("Profil")),
                                                    CustomAppBar::Options{false, false, true}, this)),
      m_body(body) {
    body->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(body, 1);
}
