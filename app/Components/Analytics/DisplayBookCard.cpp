/*
 * A display-only book card: a cover label beside a column holding the title and author.
 * resizeEvent holds the height at seven tenths of the width, using heightForWidth, and rescales
 * the cover to the card's current height. windowResized sets both fonts from the window's height.
 * title() and author() return the full texts, not the elided ones.
 */
#include "DisplayBookCard.h"

#include "Components/AppFonts.h"
#include "Components/ElidedLabel.h"
#include "Components/Styles.h"
#include "Utils/AppPaths.h"
#include "Utils/TextUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

DisplayBookCard::DisplayBookCard(QString title, QString author, QWidget* parent)
    : SizedWidget(parent), m_cover(new QLabel(this)),
      m_title(new ElidedLabel(TextUtils::cleanText(title), this)), m_author(new ElidedLabel(author, this)) {
    setObjectName(QStringLiteral("DisplayBookCard"));
    m_title->setMaxLines(3);
    m_author->setMaxLines(1);
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_cover->setAlignment(Qt::AlignCenter);
    auto* text = new QVBoxLayout();
    // Stretches above and below keep the two text lines centred vertically.
    text->addStretch(1);
    text->addWidget(m_title);
    text->addWidget(m_author);
    text->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(12);
    row->addWidget(m_cover);
    row->addLayout(text, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    windowResized();
}

QString DisplayBookCard::title() const {
    return m_title->fullText();
}

QString DisplayBookCard::author() const {
    return m_author->fullText();
}

void DisplayBookCard::resizeEvent(QResizeEvent* event) {
    SizedWidget::resizeEvent(event);
    // Ten wide to seven high, whatever width the grid gives the card.
    const int wanted = heightForWidth(event->size().width());
    // For example, a width of 300 wants 210. setFixedHeight triggers another resize, where the
    // heights already match, so this step does not repeat.
    if (event->size().height() != wanted)
        setFixedHeight(wanted);
    // The cover is reloaded from the asset on every resize; if it fails to load, the label keeps
    // whatever it showed before.
    const QPixmap cover(AppPaths::asset(QStringLiteral("assets/images/article.png")));
    if (cover.isNull())
        return;
    const qreal ratio = devicePixelRatioF();
    // The height now, not the event's: setting the height above resized the card already, and
    // that resize drew the cover of the new height.
    const int coverHeight = qMax(20, height() - 8);
    // The cover is scaled in device pixels and then tagged with the ratio, so it shows at its
    // logical height. For example, a ratio of 2 with a height of 202 gives 404 device pixels.
    QPixmap scaled = cover.scaledToHeight(qRound(coverHeight * ratio), Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    m_cover->setPixmap(scaled);
}

void DisplayBookCard::windowResized() {
    m_title->setFont(AppFonts::outfit(0.017 * H(), QFont::DemiBold));
    m_author->setFont(AppFonts::outfit(0.015 * H()));
}
