/*
 * Lays out the offline page by hand: place() positions the picture and a column of heading,
 * message and button absolutely. Both windowResized, which sets new fonts, gaps and picture size,
 * and resizeEvent call place(). The heading text is fetched again on every show and language
 * change. "Try now" only shows a toast and checks nothing.
 */
#include "NoInternetScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomButtonDesktop.h"
#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Utils/AppPaths.h"
#include "l10n/AppTexts.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

QString NoInternetScreenDesktop::message() {
    // English only; the second line has no space after the full stop.
    return QStringLiteral("Whoops. Slow or no internet\nconnection.Please check your\ninternet settings.");
}

NoInternetScreenDesktop::NoInternetScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_picture(new QLabel(this)), m_column(new QWidget(this)),
      m_gap(new QWidget(m_column)), m_heading(new QLabel(m_column)),
      m_message(new QLabel(message(), m_column)),
      m_tryNow(new CustomButtonDesktop(
          false, QStringLiteral("Try now"),
          [] { ShowToast::showToast(QStringLiteral("Kindly connect to the internet")); }, m_column)) {
    setObjectName(QStringLiteral("NoInternetScreenDesktop"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_message->setTextFormat(Qt::PlainText);
    m_heading->setText(AppTexts::connecting.text(this));

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_heading, 0, Qt::AlignLeft);
    column->addWidget(m_gap);
    column->addWidget(m_message, 0, Qt::AlignLeft);
    column->addStretch(1);
    column->addWidget(m_tryNow, 0, Qt::AlignLeft);
    // With stretches of 1 and 10, the button sits one eleventh of the column's free space below
    // the message.
    column->addStretch(10);
    windowResized();
}

bool NoInternetScreenDesktop::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange)
        m_heading->setText(AppTexts::connecting.text(this));
    return ThemedPage::event(event);
}

void NoInternetScreenDesktop::windowResized() {
    m_heading->setFont(AppFonts::outfit(0.03 * H(), QFont::Medium));
    m_message->setFont(AppFonts::outfit(0.018 * H()));
    m_gap->setFixedHeight(px(0.02 * H()));
    const QPixmap picture(AppPaths::asset(QStringLiteral("assets/images/noInternetDesktop.png")));
    if (!picture.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // The height is taken in device pixels and the ratio stored on the pixmap, so the label
        // shows 0.45 H in logical pixels: with H() at 800 and a ratio of 2, the image is scaled to
        // 720 device pixels and shown 360 pixels tall.
        QPixmap scaled = picture.scaledToHeight(qRound(0.45 * H() * ratio), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        m_picture->setPixmap(scaled);
        m_picture->setFixedSize(scaled.deviceIndependentSize().toSize());
    }
    place();
}

void NoInternetScreenDesktop::resizeEvent(QResizeEvent* event) {
    ThemedPage::resizeEvent(event);
    place();
}

void NoInternetScreenDesktop::place() {
    // The picture centred horizontally, its lower edge 0.1 H above the bottom; the column over it
    // from 0.1 W and 0.3 H to the bottom.
    m_picture->move((width() - m_picture->width()) / 2, height() - px(0.1 * H()) - m_picture->height());
    const int left = px(0.1 * W());
    const int top = px(0.3 * H());
    // qMax keeps the column at least one pixel wide and high when the page is smaller than its
    // offsets.
    m_column->setGeometry(left, top, qMax(1, width() - left), qMax(1, height() - top));
    // Raised because the picture was created first and would otherwise cover the column where they
    // overlap.
    m_column->raise();
}
