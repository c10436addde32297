/*
 * Lays out a page with a back arrow and the logo on top, and below them a transparent scroll area
 * holding a rich-text label inside a gradient panel. The label's text comes from buildText().
 * refresh() rebuilds it on show, language change, theme change and window resize, so text sized or
 * coloured from W() and isDark() follows them. Compact mode narrows the side margins from 40 to 12
 * and picks the compact fraction in headingSize().
 */
#include "InfoBody.h"

#include "AppLogo.h"
#include "BackAction.h"
#include "Components/Styles.h"
#include "CustomGradientContainer.h"
#include "Glyphs.h"
#include "IconTap.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

InfoBody::InfoBody(bool compact, qreal logoWidthFraction, QWidget* parent)
    : ThemedPage(parent), m_compact(compact), m_logoWidthFraction(logoWidthFraction),
      m_logo(new AppLogo(this)), m_scroll(new QScrollArea()), m_text(new QLabel()) {
    m_back = new IconTap(
        Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 28, [this] { BackAction::pop(this); },
        this);
    m_logo->setWidthFraction(logoWidthFraction);

    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text only: nothing in it is a link or reacts to a click.
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    m_text->setOpenExternalLinks(false);
    m_text->setContentsMargins(24, 20, 24, 20);
    m_scroll->setWidget(m_text);
    // A resizable widget makes the label take the viewport's width, so word wrap breaks lines to
    // fit and only vertical scrolling is needed.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                       "QScrollBar:vertical { background: transparent; width: 8px; }"
                       "QScrollBar::handle:vertical { background: #EA6517; border-radius: 4px;"
                       " min-height: 30px; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { height: 0px; }"));
    auto* panel = new CustomGradientContainer(false, m_scroll, this);

    auto* top = new QHBoxLayout();
    top->addWidget(m_back, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(m_logo, 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(compact ? 12 : 40, 12, compact ? 12 : 40, 24);
    column->setSpacing(12);
    column->addLayout(top);
    column->addWidget(panel, 1);
}

bool InfoBody::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::LanguageChange)
        refresh();
    return ThemedPage::event(event);
}

void InfoBody::themeChanged() {
    refresh();
}

void InfoBody::windowResized() {
    // The logo's width follows the window: a fraction of 0.3 in an 800-wide window gives 240, and
    // never less than 1.
    m_logo->setFixedWidth(qMax(1, qRound(m_logoWidthFraction * W())));
    refresh();
}

void InfoBody::paintEvent(QPaintEvent*) {
    // The page behind draws the background.
}

qreal InfoBody::headingSize(qreal desktopFraction, qreal compactFraction) const {
    // A heading size in the same units as W(): 0.05 of an 800-wide window gives 40.
    return (m_compact ? compactFraction : desktopFraction) * W();
}

QColor InfoBody::textColor() const {
    return isDark() ? QColor(Qt::white) : QColor(Qt::black);
}

void InfoBody::refresh() {
    m_text->setText(buildText());
}
