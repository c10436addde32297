#include "BookShelfCustomButtons.h"

#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"

BookShelfCustomButtons::BookShelfCustomButtons(QWidget* parent)
    : KindFilterRow(
          0.28, 0.025, 0,
          [this](const QString& label) {
              if (Providers* providers = Providers::of(this))
                  providers->get<HomeProvider>()->setSelectBookshelfValue(label);
          },
          parent) {
    setObjectName(QStringLiteral("BookShelfCustomButtons"));
}

void BookShelfCustomButtons::showEvent(QShowEvent* event) {
    // Past the row's own first-frame choice (and so its reset on resize): the stored label stays
    // what the user last tapped.
    SizedWidget::showEvent(event); // NOLINT(bugprone-parent-virtual-call)
}
