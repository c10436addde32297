/*
 * Builds the panel shown when there are no favourites. It stacks a centred message, a picture and
 * an accent button in one column between two stretches. windowResized recomputes the message font
 * and the picture size from the window. The button pushes a ViewAll page onto the navigator found
 * from this widget.
 */
#include "FavoriteWidgetForEmptyScreen.h"

#include "Components/AppFonts.h"
#include "Components/CustomButton.h"
#include "Components/FittedPicture.h"
#include "Components/Styles.h"
#include "Screens/Home/ViewAll.h"
#include "Shared/Navigator.h"
#include "Utils/AppPaths.h"
#include "l10n/AppLocalizations.h"
#include "l10n/PickedTexts.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

FavoriteWidgetForEmptyScreen::FavoriteWidgetForEmptyScreen(QWidget* parent)
    : SizedWidget(parent), m_message(new QLabel(this)),
      m_picture(new FittedPicture(AppPaths::asset(QStringLiteral("assets/images/favorites.png")), this)) {
    setObjectName(QStringLiteral("FavoriteWidgetForEmptyScreen"));
    // The English and French texts are handed over as a pair, and PickedTexts decides which one
    // the label shows.
    PickedTexts::keepText(m_message,
                          {"You haven\u2019t marked any books as favorites for now. When you do, they "
                           "will be listed here.",
                           "Vous n'avez pas marqué de livres comme favoris pour le moment. Lorsque "
                           "vous le ferez, ils seront répertoriés ici."});
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    // When Navigator::of finds no navigator, a tap on the button does nothing.
    m_button = new CustomButton(
        QColor(Styles::accent), QColor(Styles::accent), false, QString(),
        [this] {
            // Every top pick, over the compact shell.
            if (Navigator* root = Navigator::of(this, true))
                root->push(new ViewAll(false));
        },
        false, true, this);
    m_button->setObjectName(QStringLiteral("viewTopPicks"));
    PickedTexts::keepText(m_button, {"View Top Picks", "Voir les meilleurs choix"});
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(m_message);
    // The picture takes ten shares of the spare height, against one stretch share above the
    // message and two below the button. The message and button take only their own height.
    column->addWidget(m_picture, 10);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    // Runs once here so the font and picture size are set before the first resize reaches the
    // widget.
    windowResized();
}

void FavoriteWidgetForEmptyScreen::windowResized() {
    // The font is the smaller of 4.5% of W() and 2.8% of H(). For example, at W() 400 and H() 800
    // that is min(18, 22.4) = 18.
    m_message->setFont(AppFonts::outfit(std::min(0.045 * W(), 0.028 * H())));
    m_picture->setMaxSide(px(0.6 * W()));
}
