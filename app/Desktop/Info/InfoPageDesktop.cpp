/*
 * Frames an info body: the themed background, the profile picture painted at the top left, an app
 * bar titled "Profile" and the body beneath it. Subclasses hand in the body, and the frame
 * reparents it and keeps a pointer for body().
 */
#include "InfoPageDesktop.h"

#include "Components/InfoBody.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "Utils/AppPaths.h"

#include <QPainter>
#include <QVBoxLayout>

InfoPageDesktop::InfoPageDesktop(InfoBody* body, QWidget* parent)
    : ThemedPage(parent), m_picture(AppPaths::asset(QStringLiteral("assets/images/profileDesktop.png"))),
      m_appBar(new AppBarDesktop(QStringLiteral("Profile"), this)), m_body(body) {
    // Taking ownership here means the body is deleted with the page.
    body->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QVBoxLayout();
    header->setContentsMargins(40, 20, 40, 0);
    header->addWidget(m_appBar);
    column->addLayout(header);
    column->addWidget(body, 1);
}

// The picture is painted over the themed background and under the child widgets. Its width is 70 %
// of W() and its height keeps the ratio, so W() = 1000 and a 1400×700 picture give a 700×350
// rectangle.
void InfoPageDesktop::paintEvent(QPaintEvent* event) {
    ThemedPage::paintEvent(event);
    if (m_picture.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const int width = qRound(0.7 * W());
    const int height = qRound(qreal(width) * m_picture.height() / m_picture.width());
    p.drawPixmap(QRect(0, 0, width, height), m_picture);
}
