/*
 * Builds the welcome panel: a ScaledPicture fills the widget and two labels sit over it near its
 * top-left corner. windowResized fixes the width from W() and has the picture prepare at the
 * panel's size. Once the texts are shown, it also sizes the label fonts from H() and places the
 * labels, and resizeEvent places them again after each geometry change. The picture's ready signal
 * asks for a repaint, and paintEvent only draws the picture.
 */
#include "WelcomeWidgetDesktop.h"

#include "Components/AppFonts.h"
#include "Components/ScaledPicture.h"
#include "Components/Styles.h"
#include "Utils/AppPaths.h"

#include <QLabel>
#include <QPainter>

WelcomeWidgetDesktop::WelcomeWidgetDesktop(bool welcomePicture, QWidget* parent, Texts texts)
    : SizedWidget(parent), m_welcomePicture(welcomePicture), m_textsShown(texts == Texts::Shown),
      m_picture(new ScaledPicture(AppPaths::asset(pictureAsset()), Qt::KeepAspectRatioByExpanding, this)),
      m_welcome(new QLabel(QStringLiteral("Welcome to"), this)),
      m_product(new QLabel(QStringLiteral("Tamsel Digital Library"), this)) {
    // update() repaints the panel once the picture reports it is ready; qOverload selects the
    // overload of update that takes no arguments.
    connect(m_picture, &ScaledPicture::ready, this, qOverload<>(&QWidget::update));
    m_welcome->setStyleSheet(QStringLiteral("color: #222227;"));
    m_product->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::orange).name()));
    m_welcome->setVisible(m_textsShown);
    m_product->setVisible(m_textsShown);
    windowResized();
}

void WelcomeWidgetDesktop::showTexts() {
    if (m_textsShown)
        return;
    // The flag is set before windowResized so that the call gets past its early return and
    // measures and places the labels before they appear.
    m_textsShown = true;
    windowResized();
    m_welcome->show();
    m_product->show();
}

QString WelcomeWidgetDesktop::pictureAsset() const {
    return m_welcomePicture ? QStringLiteral("assets/images/SplashScreenDesktopimage.png")
                            : QStringLiteral("assets/images/WrongEmailDesktop.png");
}

void WelcomeWidgetDesktop::windowResized() {
    setFixedWidth(px(0.76 * W()));
    // The panel is as high as the window: the picture's reading starts before the first paint.
    m_picture->prepare(QSize(width(), qRound(H())), devicePixelRatioF());
    // Held texts are measured when they are shown: measuring loads their fonts.
    if (!m_textsShown)
        return;
    m_welcome->setFont(AppFonts::outfit(0.038 * H()));
    m_product->setFont(AppFonts::outfit(0.038 * H(), QFont::DemiBold));
    m_welcome->adjustSize();
    m_product->adjustSize();
    placeTexts();
}

void WelcomeWidgetDesktop::resizeEvent(QResizeEvent* event) {
    SizedWidget::resizeEvent(event);
    if (m_textsShown)
        placeTexts();
}

void WelcomeWidgetDesktop::placeTexts() {
    const int x = px(0.13 * W());
    const int y = px(0.05 * H());
    m_welcome->move(x, y);
    m_product->move(x, y + m_welcome->height());
}

void WelcomeWidgetDesktop::paintEvent(QPaintEvent*) {
    // The picture covers the panel (aspect kept, overflow cut off).
    QPainter p(this);
    m_picture->paint(p, rect());
}
