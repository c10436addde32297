#include "FavouriteComponentDesktop.h"

#include "CollectionPages.h"
#include "Components/AppFonts.h"
#include "Components/CustomButtonDesktop.h"
#include "Routes/Navigator.h"
#include "Utils/AppPaths.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

FavouriteComponentDesktop::FavouriteComponentDesktop(QWidget* parent)
    : SizedWidget(parent), m_picture(AppPaths::asset(QStringLiteral("assets/images/FavouriteDesktop.png"))),
      m_column(new QWidget(this)) {
    m_text = new QLabel(
        QString::fromUtf8("You haven’t marked any books as \nfavorite for now. When you do, they \n"
                          "will be listed here"),
        m_column);
    m_text->setTextFormat(Qt::PlainText);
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

void FavouriteComponentDesktop::windowResized() {
    m_text->setFont(AppFonts::outfit(0.018 * H()));
    const int left = px(0.1 * W());
    const int top = px(0.17 * H());
    m_column->setGeometry(left, top, std::max(1, width() - left), std::max(1, height() - top));
}

void FavouriteComponentDesktop::resizeEvent(QResizeEvent* event) {
    SizedWidget::resizeEvent(event);
    windowResized();
}

void FavouriteComponentDesktop::paintEvent(QPaintEvent*) {
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area(0, 0, width(), std::max(1, height() - px(0.15 * H())));
    const QSize size = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size), m_picture);
}
