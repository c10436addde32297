/*
 * Builds a statistics tile from an Options value: a left tap area holding the icon and the title,
 * an optional second text and an elided value, a painted trailing box, an optional band and a
 * one-pixel divider, stacked between two gaps. Each setter compares the new value with the stored
 * option and returns early when nothing changed; otherwise it updates m_options and calls restyle,
 * which rewrites texts, fonts, colours and the icon pixmap from the options. windowResized sets
 * the gaps and box sizes from the window's width and height before the restyle it ends with.
 * TrailingBox, defined only here, paints a value, a turning arc or an icon, and passes a left
 * click on to the tile's trailing tap.
 */
#include "CustomFilterIconTextRow.h"

#include "Components/AppFonts.h"
#include "Components/ElidedLabel.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "l10n/PickedTexts.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QColor dividerGrey(0xFFA3A3AB);
const QColor circleGrey(0xFFD9D9D9);
const QColor darkText(0xFFFFFBF6);
const QColor lightText(0xFF222227);
} // namespace

// The tile's trailing box: a value right-aligned, or a black icon, on a grey circle or none; while
// its work runs, a turning arc in place of the icon.
class TrailingBox : public QWidget {
public:
    // While the timer runs, each tick moves the arc 30 degrees every 40 ms and repaints, so a full
    // turn takes 12 ticks, or 480 ms. The timer starts only through setBusy.
    explicit TrailingBox(QWidget* parent) : QWidget(parent) {
        setCursor(Qt::PointingHandCursor);
        turning.setInterval(40);
        QObject::connect(&turning, &QTimer::timeout, this, [this] {
            angle = (angle + 30) % 360;
            update();
        });
    }

    // Stopping the timer keeps it from ticking while the icon is shown, and update repaints at
    // once, so the arc appears or disappears without waiting for a tick.
    void setBusy(bool on) {
        busy = on;
        on ? turning.start() : turning.stop();
        update();
    }

    // These public fields are set directly by the tile: circle and plain decide whether the grey
    // disc is drawn, showsValue picks text over the arc or icon, and onTap runs on a left release
    // inside the box.
    bool circle = false;
    bool plain = false;
    bool showsValue = false;
    QString value;
    StatisticsGlyphs::Glyph icon = StatisticsGlyphs::Glyph::Forward;
    int iconSize = 16;
    QColor valueColor;
    std::function<void()> onTap;
    bool busy = false;
    QTimer turning;
    int angle = 0;

protected:
    // The disc is painted first so that the value, arc or icon lies on top of it. A value takes
    // priority over the busy arc, so a box that shows a value never turns.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (circle && !plain) {
            const qreal d = qMin(width(), height());
            p.setPen(Qt::NoPen);
            p.setBrush(circleGrey);
            p.drawEllipse(QRectF((width() - d) / 2, (height() - d) / 2, d, d));
        }
        if (showsValue) {
            p.setPen(valueColor);
            p.setFont(font());
            // A 10 px inset on the right keeps the right-aligned value off the edge, and the text
            // is elided to the width that is left.
            const QRect area = rect().adjusted(0, 0, -10, 0);
            p.drawText(area, Qt::AlignRight | Qt::AlignVCenter,
                       fontMetrics().elidedText(value, Qt::ElideRight, area.width()));
        } else if (busy) {
            p.setPen(QPen(QColor(Styles::accent), qMax(2, iconSize / 6), Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const QRectF arc((width() - iconSize) / 2.0, (height() - iconSize) / 2.0, iconSize, iconSize);
            // Qt measures arc angles in sixteenths of a degree, counter-clockwise, so -angle * 16
            // moves the start clockwise as angle grows; the arc covers 270 degrees and leaves a
            // quarter open.
            p.drawArc(arc, -angle * 16, 270 * 16);
        } else {
            const QPixmap pixmap = StatisticsGlyphs::pixmap(icon, Qt::black, iconSize, devicePixelRatioF());
            p.drawPixmap((width() - iconSize) / 2, (height() - iconSize) / 2, pixmap);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release counts only when it falls inside the box, so pressing and then dragging out
        // cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }
};

CustomFilterIconTextRow::CustomFilterIconTextRow(Options options, QWidget* parent)
    : SizedWidget(parent), m_options(std::move(options)), m_topGap(new QWidget(this)),
      m_left(new TapArea(
          [this] {
              // The option is checked at tap time, so a tile without titleTap still takes taps and
              // does nothing with them.
              if (m_options.titleTap)
                  m_options.titleTap();
          },
          this)),
      m_icon(new QLabel(m_left)), m_iconGap(new QWidget(m_left)),
      m_title(new QLabel(m_options.title, m_left)), m_second(new QLabel(this)),
      m_value(new ElidedLabel(QString(), this)), m_trailingGap(new QWidget(this)),
      m_trailing(new TrailingBox(this)), m_bandHolder(new QWidget(this)), m_bottomGap(new QWidget(this)) {
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    m_title->setTextFormat(Qt::PlainText);
    m_second->setTextFormat(Qt::PlainText);
    // Two lines at most, at the right of the room between the title and the trailing box.
    m_value->setMaxLines(2);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_title->setObjectName(QStringLiteral("tileTitle"));
    m_value->setObjectName(QStringLiteral("tileValue"));

    auto* left = new QHBoxLayout(m_left);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_icon);
    left->addWidget(m_iconGap);
    left->addWidget(m_title);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_left);
    // With valueBeforeTrailing, the value gets stretch factor 1 and fills the space up to the
    // trailing box. Otherwise a stretch after the title pushes the second text, the hidden value
    // and the box to the right edge.
    if (!m_options.valueBeforeTrailing)
        row->addStretch(1);
    row->addWidget(m_second);
    row->addWidget(m_value, m_options.valueBeforeTrailing ? 1 : 0);
    row->addWidget(m_trailingGap);
    row->addWidget(m_trailing);

    auto* band = new QVBoxLayout(m_bandHolder);
    band->setContentsMargins(0, 0, 0, 0);
    // The band is placed inside the holder; windowResized sets the holder's height from bandHeight
    // and hides the holder when that is 0.
    if (m_options.band)
        band->addWidget(m_options.band);

    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(dividerGrey.name()));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topGap);
    column->addLayout(row);
    column->addWidget(m_bandHolder);
    column->addWidget(m_bottomGap);
    column->addWidget(divider);

    // The box copies the options it paints from. setTrailingIcon keeps icon in step later, but no
    // setter changes circle, plain or showsValue after construction.
    m_trailing->circle = m_options.trailingCircle;
    m_trailing->plain = m_options.plainCircle;
    m_trailing->showsValue = m_options.valueAtRight;
    m_trailing->icon = m_options.trailingIcon;
    // The box calls through the tile's option at tap time, so a click and tapTrailing follow the
    // same path.
    m_trailing->onTap = [this] {
        if (m_options.trailingTap)
            m_options.trailingTap();
    };
    // Sizes and styles are applied once here, before the tile is first shown.
    windowResized();
}

void CustomFilterIconTextRow::setTitle(const QString& title) {
    // An unchanged title returns early and skips the full restyle; the other setters follow the
    // same pattern.
    if (m_options.title == title)
        return;
    m_options.title = title;
    restyle();
}

void CustomFilterIconTextRow::keepTitle(TextPair title) {
    // The lambda holds its own copy of the pair, and PickedTexts runs it now and after each change
    // of language; setTitle ignores a text that did not change.
    PickedTexts::keep(this, [this, title] { setTitle(title.text(this)); });
}

void CustomFilterIconTextRow::setValue(const QString& value) {
    if (m_options.value == value)
        return;
    m_options.value = value;
    restyle();
}

void CustomFilterIconTextRow::setSecondText(const QString& text) {
    if (m_options.secondText == text)
        return;
    m_options.secondText = text;
    restyle();
}

void CustomFilterIconTextRow::setSelected(bool selected) {
    if (m_options.selected == selected)
        return;
    m_options.selected = selected;
    restyle();
}

void CustomFilterIconTextRow::setHoverColor(std::optional<QColor> color) {
    if (m_hoverColor == color)
        return;
    m_hoverColor = color;
    restyle();
}

void CustomFilterIconTextRow::setIconColor(const QColor& color) {
    if (m_options.iconColor == color)
        return;
    m_options.iconColor = color;
    restyle();
}

void CustomFilterIconTextRow::setTrailingIcon(StatisticsGlyphs::Glyph icon) {
    if (m_options.trailingIcon == icon)
        return;
    m_options.trailingIcon = icon;
    // Only the box paints the trailing icon, so repainting it is enough and the restyle is
    // skipped.
    m_trailing->icon = icon;
    m_trailing->update();
}

void CustomFilterIconTextRow::setBandHeight(qreal fraction) {
    if (m_options.bandHeight == fraction)
        return;
    m_options.bandHeight = fraction;
    // The band's pixel height depends on the window height, so windowResized works it out again
    // and then restyles.
    windowResized();
}

void CustomFilterIconTextRow::setDark(bool dark) {
    if (m_dark == dark)
        return;
    m_dark = dark;
    restyle();
}

void CustomFilterIconTextRow::setBusy(bool busy) {
    // The guard keeps a repeated call from restarting the timer.
    if (m_trailing->busy != busy)
        m_trailing->setBusy(busy);
}

bool CustomFilterIconTextRow::isBusy() const {
    return m_trailing->busy;
}

QLabel* CustomFilterIconTextRow::valueLabel() const {
    return m_value;
}

QWidget* CustomFilterIconTextRow::trailingBox() const {
    return m_trailing;
}

// Empty unless the box shows the value, even when a value is set.
QString CustomFilterIconTextRow::trailingText() const {
    return m_options.valueAtRight ? m_options.value : QString();
}

// The order of precedence is selected (accent), then the hover colour, then the titleColor option,
// then the theme's text colour, so a selected tile stays accent even while it is hovered.
QColor CustomFilterIconTextRow::titleColor() const {
    if (m_options.selected)
        return QColor(Styles::accent);
    if (m_hoverColor)
        return *m_hoverColor;
    if (m_options.titleColor)
        return *m_options.titleColor;
    return m_dark ? darkText : lightText;
}

QColor CustomFilterIconTextRow::currentIconColor() const {
    // Selection replaces the icon colour with the accent, matching the title.
    return m_options.selected ? QColor(Styles::accent) : m_options.iconColor;
}

void CustomFilterIconTextRow::tapTitle() {
    m_left->tap();
}

void CustomFilterIconTextRow::tapTrailing() {
    if (m_trailing->onTap)
        m_trailing->onTap();
}

// Entering and leaving only report to the hover option; the tile changes no colour on its own,
// because that is done through setHoverColor.
void CustomFilterIconTextRow::enterEvent(QEnterEvent* event) {
    SizedWidget::enterEvent(event);
    if (m_options.hover)
        m_options.hover(true);
}

void CustomFilterIconTextRow::leaveEvent(QEvent* event) {
    SizedWidget::leaveEvent(event);
    if (m_options.hover)
        m_options.hover(false);
}

void CustomFilterIconTextRow::windowResized() {
    // In desktop sizing the widths use smaller fractions of the window width: at a width of 1200
    // the icon gap is 12 in desktop sizing against 30 in compact sizing, before px.
    const bool desktop = m_options.desktopSizing;
    m_topGap->setFixedHeight(px(0.01 * H()));
    m_bottomGap->setFixedHeight(px(0.01 * H()));
    m_iconGap->setFixedWidth(px((desktop ? 0.01 : 0.025) * W()));
    const int boxHeight = px(0.038 * H());
    // narrowTrailing keeps 2.5% of the width. Otherwise desktop uses 7.5%, a compact circle 8% and
    // a compact plain circle 32%, while any other compact box keeps 2.5%. At a width of 1000 these
    // give 25, 75, 80 and 320.
    int boxWidth = px(0.025 * W());
    if (!m_options.narrowTrailing) {
        if (desktop)
            boxWidth = px(0.075 * W());
        else if (m_options.trailingCircle)
            boxWidth = px((m_options.plainCircle ? 0.32 : 0.08) * W());
    }
    m_trailing->setFixedSize(boxWidth, boxHeight);
    m_trailing->iconSize = px(0.02 * H());
    m_trailingGap->setFixedWidth(px(0.01 * W()));
    // A bandHeight of zero or less gives the holder zero height and hides it, so the band takes no
    // space in the column.
    m_bandHolder->setFixedHeight(m_options.bandHeight > 0 ? px(m_options.bandHeight * H()) : 0);
    m_bandHolder->setVisible(m_options.bandHeight > 0);
    restyle();
}

void CustomFilterIconTextRow::restyle() {
    const bool desktop = m_options.desktopSizing;
    // The title font follows the height in desktop sizing (1.7%) and the width in compact sizing
    // (4%); a selected title is bold instead of demi-bold.
    const QFont titleFont = AppFonts::outfit(desktop ? 0.017 * H() : 0.04 * W(),
                                             m_options.selected ? QFont::Bold : QFont::DemiBold);
    const QString colour = QStringLiteral("color: %1;").arg(titleColor().name());
    m_title->setText(m_options.title);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(colour);
    m_second->setText(m_options.secondText);
    m_second->setFont(titleFont);
    m_second->setStyleSheet(colour);
    // The second text is always set but shown only with showSecondText.
    m_second->setVisible(m_options.showSecondText);
    m_value->setFullText(m_options.value);
    m_value->setFont(AppFonts::outfit(0.014 * H(), QFont::DemiBold));
    m_value->setStyleSheet(colour);
    // The elided label is shown only with valueBeforeTrailing; the trailing box gets the same
    // value but paints it only with valueAtRight.
    m_value->setVisible(m_options.valueBeforeTrailing);
    const int iconSize = px(0.03 * H());
    m_icon->setPixmap(
        StatisticsGlyphs::pixmap(m_options.icon, currentIconColor(), iconSize, devicePixelRatioF()));
    // A fixed size of 3% of the height keeps the left area from changing width as the pixmap
    // changes.
    m_icon->setFixedSize(iconSize, iconSize);
    m_trailing->value = m_options.value;
    m_trailing->valueColor = titleColor();
    m_trailing->setFont(AppFonts::outfit(desktop ? 0.017 * H() : 0.04 * W(), QFont::DemiBold));
    // A value sized from the window's width may stand taller than the box's share of its height
    // (a wide window): the box grows to the value's line instead of cutting it at top and bottom.
    const int boxHeight = px(0.038 * H());
    m_trailing->setFixedHeight(
        m_options.valueAtRight ? qMax(boxHeight, QFontMetrics(m_trailing->font()).height()) : boxHeight);
    m_trailing->update();
}
