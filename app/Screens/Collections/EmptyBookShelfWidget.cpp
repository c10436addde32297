/*
 * Builds the compact empty-bookshelf panel, in an offline or online form fixed at creation. Both
 * forms show a title, the bookshelf picture and a message in English or French. Only the online
 * form adds a "Download now" button, which pushes the "view all" list on the root navigator.
 * windowResized scales the fonts and picture with the width.
 */
#include "EmptyBookShelfWidget.h"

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

EmptyBookShelfWidget::EmptyBookShelfWidget(bool isOffline, QWidget* parent)
    : SizedWidget(parent), m_isOffline(isOffline), m_title(new QLabel(this)),
      m_picture(new FittedPicture(AppPaths::asset(QStringLiteral("assets/images/bookshelf.png")), this)),
      m_message(new QLabel(this)) {
    PickedTexts::keepText(m_title, {"Your Bookshelf is Empty", "Votre bibliothèque est vide"});
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    // Offline the text asks the user to connect and download; online it says downloads will appear
    // here.
    if (isOffline)
        PickedTexts::keepText(m_message,
                              {"No books to read during offline\nGet connected with internet and\n"
                               "download the books",
                               "Aucun livre à lire en mode hors connexion\nConnectez-vous à Internet "
                               "et\ntélécharger les livres"});
    else
        PickedTexts::keepText(m_message,
                              {"You'll be able to access all of your\ndownloaded resources from here",
                               "Vous pourrez accéder à tous vos\nressources téléchargées ici"});
    for (QLabel* label : {m_title, m_message}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
    }
    auto* column = new QVBoxLayout(this);
    // The title takes 2 and the picture 10 parts of the spare height, so the picture gets most of
    // it.
    column->addWidget(m_title, 2);
    column->addWidget(m_picture, 10);
    column->addWidget(m_message);
    column->addStretch(1);
    // Without a connection there is nothing to download, so m_button stays null in the offline
    // form.
    if (!isOffline) {
        m_button = new CustomButton(
            QColor(Styles::accent), QColor(Styles::accent), false, QString(),
            [this] {
                // Every top pick, over the compact shell; the route table has no such name and
                // would open the desktop home instead.
                if (Navigator* root = Navigator::of(this, true))
                    root->push(new ViewAll(false));
            },
            false, true, this);
        PickedTexts::keepText(m_button, {"Download now", "Télécharger maintenant"});
        column->addWidget(m_button, 0, Qt::AlignHCenter);
    }
    column->addStretch(2);
    windowResized();
}

void EmptyBookShelfWidget::windowResized() {
    m_title->setFont(AppFonts::outfit(0.056 * W(), QFont::DemiBold));
    m_message->setFont(AppFonts::outfit((m_isOffline ? 0.05 : 0.048) * W()));
    m_picture->setMaxSide(px(0.6 * W()));
}
