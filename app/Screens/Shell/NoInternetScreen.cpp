/*
 * Draws the no-connection picture behind a column of two texts and a button. Fixed-height spacer
 * widgets, set in windowResized, put the texts 0.65 of H() down and the button 0.07 of H() below
 * them, with a stretch filling the rest. The button runs the action given to the constructor.
 */
#include "NoInternetScreen.h"

#include "Components/AppFonts.h"
#include "Components/CustomButton.h"
#include "Components/Styles.h"
#include "Utils/AppPaths.h"
#include "l10n/AppTexts.h"
#include "l10n/PickedTexts.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

NoInternetScreen::NoInternetScreen(std::function<void()> goToBookshelf, QWidget* parent)
    : ThemedPage(parent), m_picture(AppPaths::asset(QStringLiteral("assets/images/NoInternetPic.png"))),
      m_topGap(new QWidget(this)), m_middleGap(new QWidget(this)) {
    setObjectName(QStringLiteral("NoInternetScreen"));
    auto* connecting = new QLabel(this);
    auto* kidding = new QLabel(this);
    PickedTexts::keepText(connecting, AppTexts::connecting);
    PickedTexts::keepText(kidding, AppTexts::nopeJustKidding);
    m_texts = {connecting, kidding};
    m_button = new CustomButton(QColor(Styles::accent), QColor(Qt::transparent), false, QString(),
                                std::move(goToBookshelf), false, true, this);
    PickedTexts::keepText(m_button, AppTexts::goToBookshelf);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topGap);
    column->addWidget(connecting, 0, Qt::AlignHCenter);
    column->addWidget(kidding, 0, Qt::AlignHCenter);
    column->addWidget(m_middleGap);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    windowResized();
}

void NoInternetScreen::windowResized() {
    // With H() at 1000: a px(650) top gap, a px(70) middle gap and outfit(30) text.
    m_topGap->setFixedHeight(px(0.65 * H()));
    m_middleGap->setFixedHeight(px(0.07 * H()));
    for (QWidget* text : m_texts)
        text->setFont(AppFonts::outfit(0.03 * H()));
}

void NoInternetScreen::paintEvent(QPaintEvent* event) {
    // The base page paints first and the child widgets paint after this event, so the picture lies
    // between the background and the texts. It is fitted with its aspect kept and centred: a
    // 400x300 picture in an 800x1000 page becomes 800x600 at (0, 200).
    ThemedPage::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter p(this);
    const QSize s = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
    p.drawPixmap(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s), m_picture);
}
