/*
 * Lays out the empty favourites panel: a picture fills the panel above a band at the bottom, and a
 * column with the text and button is placed inside the card the picture draws. The layout is
 * recomputed both on window resizes and on the panel's own resizes.
 */
#include "FavouriteComponentDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomButtonDesktop.h"
#include "Components/FittedPicture.h"
#include "Shared/Collections/CollectionPages.h"
#include "Shared/Navigator.h"
#include "Utils/AppPaths.h"

#include <QLabel>
#include <QVBoxLayout>

FavouriteComponentDesktop::FavouriteComponentDesktop(QWidget* parent)
    : SizedWidget(parent), m_picture(new FittedPicture(
                               AppPaths::asset(QStringLiteral("assets/images/FavouriteDesktop.png")), this)),
      m_column(new QWidget(this)) {
    m_text = new QLabel(
        QString::fromUtf8("You haven’t marked any books as \nfavorite for now. When you do, they \n"
                          "will be listed here"),
        m_column);
    m_text->setTextFormat(Qt::PlainText);
    // Pushes a new recommendations page onto the navigator found for this panel; without one, the
    // tap does nothing.
    m_button = new CustomButtonDesktop(false, QStringLiteral("View Recommendations"), [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->push(CollectionPages::recommendationsPage());
    });
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_text);
    column->addSpacing(24);
    column->addWidget(m_button, 0, Qt::AlignLeft);
    column->addStretch(1);
    windowResized();
}

QRect FavouriteComponentDesktop::cardRect() const {
    return m_picture->pictureGeometry();
}

void FavouriteComponentDesktop::windowResized() {
    m_text->setFont(AppFonts::outfit(0.018 * H()));
    // Leaves 15 % of the window height free below, but never less than 1 pixel high: a 600 high
    // panel in an 800 high window gives 480 before px.
    m_picture->setGeometry(0, 0, width(), std::max(1, height() - px(0.15 * H())));
    // Keeps the picture under the column, so the text and button stay on top.
    m_picture->lower();
    // The column stands inside the drawn card, which keeps its proportions and so may be
    // narrower (or shorter) than the panel: its offsets are taken on the card, shrunk with it.
    m_column->setGeometry(m_picture->roomFrom(QPoint(px(0.1 * W()), px(0.17 * H()))));
}

void FavouriteComponentDesktop::resizeEvent(QResizeEvent* event) {
    // The panel's own size also feeds the layout, because the picture uses width() and height().
    SizedWidget::resizeEvent(event);
    windowResized();
}
