/*
 * Draws an empty-bookshelf panel: a picture that keeps its proportions, and over it a column with
 * a title, a gap and a message, plus, when not offline, a "Download now" button that pushes the
 * recommendations page. retranslate picks the online or offline wording, and the offline message
 * is in French or English. event() sends every resize to windowResized and every language change
 * to retranslate. windowResized sizes the fonts and the gap from the window height and places the
 * column inside the drawn card.
 */
#include "BookShelfComponentDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomButtonDesktop.h"
#include "Components/FittedPicture.h"
#include "Components/Styles.h"
#include "Shared/Collections/CollectionPages.h"
#include "Shared/Navigator.h"
#include "Utils/AppPaths.h"
#include "l10n/AppLocalizations.h"

#include <QEvent>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

BookShelfComponentDesktop::BookShelfComponentDesktop(bool isOffline, QWidget* parent)
    : SizedWidget(parent), m_isOffline(isOffline),
      m_picture(
          new FittedPicture(AppPaths::asset(QStringLiteral("assets/images/bookShelfDesktop.png")), this)),
      m_title(new QLabel(this)), m_message(new QLabel(this)),
      m_gap(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed)), m_column(new QWidget(this)) {
    m_title->setTextFormat(Qt::PlainText);
    m_message->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_title);
    column->addSpacerItem(m_gap);
    column->addWidget(m_message);
    m_title->setParent(m_column);
    m_message->setParent(m_column);
    // Online, stretches of 1 and 10 around the button keep it high in the column; offline, one
    // stretch pushes the texts to the top.
    if (!m_isOffline) {
        m_button = new CustomButtonDesktop(false, QStringLiteral("Download now"), [this] {
            if (Navigator* navigator = Navigator::of(this))
                navigator->push(CollectionPages::recommendationsPage());
        });
        column->addStretch(1);
        column->addWidget(m_button, 0, Qt::AlignLeft);
        column->addStretch(10);
    } else {
        column->addStretch(1);
    }
    retranslate();
}

void BookShelfComponentDesktop::retranslate() {
    if (!m_isOffline) {
        m_title->setText(QString::fromUtf8("You’re Bookshelf is empty"));
        m_message->setText(
            QString::fromUtf8("You’ll be able to access all of your \ndownloaded resources from here"));
        return;
    }
    // Offline, the title starts with two empty lines, which push it further down the card.
    m_title->setText(QString::fromUtf8("\n\nYou’re Bookshelf is empty"));
    const bool french = AppLocalizations::isFrench(this);
    // The message is built from three parts joined by line breaks, so it always spans three lines
    // in either language.
    m_message->setText(
        (french ? QStringLiteral("Aucun livre à lire en mode hors connexion")
                : QStringLiteral("No books to read during offline")) +
        QStringLiteral(".\n") +
        (french ? QStringLiteral("Connectez-vous à Internet et")
                : QStringLiteral("Get connected with internet and")) +
        QStringLiteral("\n") +
        (french ? QStringLiteral("télécharger les livres") : QStringLiteral("download the books")));
}

QRect BookShelfComponentDesktop::cardRect() const {
    return m_picture->pictureGeometry();
}

void BookShelfComponentDesktop::windowResized() {
    m_title->setFont(AppFonts::outfit(0.03 * H(), QFont::DemiBold));
    m_message->setFont(AppFonts::outfit(0.018 * H()));
    m_gap->changeSize(0, px(0.02 * H()), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The layout is invalidated so that the gap's new height is taken at once.
    m_column->layout()->invalidate();
    // The picture spans the full width and the height less 10% of H(), with at least 1 px.
    // Example: a panel 600 high at H() = 1000 gives 500. lower() keeps it behind the column.
    m_picture->setGeometry(0, 0, width(), std::max(1, height() - px(0.1 * H())));
    m_picture->lower();
    // The column stands inside the drawn card, which keeps its proportions and so may be
    // narrower (or shorter) than the panel: its offsets are taken on the card, shrunk with it.
    m_column->setGeometry(m_picture->roomFrom(QPoint(px(0.1 * W()), px(0.1 * H()))));
}

bool BookShelfComponentDesktop::event(QEvent* event) {
    // The panel's own resize, not only the window's, re-runs the sizing, since the picture and the
    // column follow width() and height().
    if (event->type() == QEvent::Resize)
        windowResized();
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    return SizedWidget::event(event);
}
