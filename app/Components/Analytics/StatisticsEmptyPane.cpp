/*
 * A placeholder pane with a picture and two centred plain-text lines in a column. The stretches
 * are 1 above and 2 below, so the group sits above the middle. windowResized reloads the picture,
 * scales it to 22 % of the window's height and sets both fonts from the height.
 */
#include "StatisticsEmptyPane.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "Utils/AppPaths.h"

#include <QLabel>
#include <QVBoxLayout>

StatisticsEmptyPane::StatisticsEmptyPane(QWidget* parent)
    : SizedWidget(parent), m_picture(new QLabel(this)),
      m_heading(new QLabel(QStringLiteral("   Data desert!"), this)),
      m_line(new QLabel(QStringLiteral("   Let's bring in the data oasis"), this)) {
    setObjectName(QStringLiteral("StatisticsEmptyPane"));
    m_picture->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {m_heading, m_line}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
    }
    // Only the heading takes the accent colour.
    m_heading->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(m_picture);
    column->addWidget(m_heading);
    column->addWidget(m_line);
    column->addStretch(2);
    windowResized();
}

void StatisticsEmptyPane::windowResized() {
    const QPixmap picture(AppPaths::asset(QStringLiteral("assets/images/analyticEmptyBoxImage.png")));
    // If the image fails to load, the label keeps its previous pixmap.
    if (!picture.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // For example, with H 1000 and a ratio of 2, the image is 440 device pixels high and shows
        // at 220 logical pixels.
        QPixmap scaled = picture.scaledToHeight(qRound(0.22 * H() * ratio), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        m_picture->setPixmap(scaled);
    }
    m_heading->setFont(AppFonts::outfit(0.028 * H(), QFont::DemiBold));
    m_line->setFont(AppFonts::outfit(0.018 * H()));
}
