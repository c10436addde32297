/*
 * Builds the reading settings popup as a three-column grid of rows, then paints it as a rounded
 * card on a see-through window. Value rows hold the name, the value and a chevron in columns 0 to
 * 2, and switch rows hold a drawn switch spanning columns 1 and 2.
 */
#include "ReadingSettingsPanel.h"

#include "Components/Styles.h"
#include "Glyphs.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
// A switch drawn on that a tap leaves as it is.
class SampleSwitch : public QWidget {
public:
    explicit SampleSwitch(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("sampleSwitch"));
        // The 44 × 24 size matches the painting below, which insets the track 3 above and below
        // and uses a knob 22 across.
        setFixedSize(44, 24);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath track;
        track.addRoundedRect(QRectF(rect()).adjusted(1, 3, -1, -3), 9, 9);
        p.fillPath(track, QColor(Styles::accentLight));
        p.setBrush(QColor(Styles::accent));
        p.setPen(Qt::NoPen);
        // The knob sits at the right end, x = 44 − 23 = 21 at the fixed width, so the switch
        // always shows as on.
        p.drawEllipse(QRectF(width() - 23, 1, 22, 22));
    }
};
} // namespace

ReadingSettingsPanel::ReadingSettingsPanel(QWidget* parent)
    : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("ReadingSettingsPanel"));
    // Leaves the corners outside the rounded card of paintEvent unpainted.
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(22, 18, 22, 18);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    const QPixmap next = Glyphs::pixmap(Glyphs::Glyph::ChevronRight, QColor(Styles::accent), 18);
    int row = 0;
    // Both row builders capture row by reference, so each call fills the next grid row and the
    // rows appear in the order of the calls.
    auto valueRow = [&](const QString& name, const QString& value) {
        grid->addWidget(new QLabel(name, this), row, 0);
        grid->addWidget(new QLabel(value, this), row, 1, Qt::AlignRight);
        auto* icon = new QLabel(this);
        icon->setPixmap(next);
        grid->addWidget(icon, row, 2);
        ++row;
    };
    auto switchRow = [&](const QString& name) {
        grid->addWidget(new QLabel(name, this), row, 0);
        grid->addWidget(new SampleSwitch(this), row, 1, 1, 2, Qt::AlignRight);
        ++row;
    };
    valueRow(QStringLiteral("Font Size"), QStringLiteral("16"));
    valueRow(QStringLiteral("Font Type"), QStringLiteral("Murecho"));
    switchRow(QStringLiteral("Switch to Dark mode"));
    switchRow(QStringLiteral("Vertical scroll"));
    valueRow(QStringLiteral("Progress display"), QStringLiteral("Present"));
    setMinimumWidth(320);
}

void ReadingSettingsPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset keeps the one-pixel border on whole pixels, so it is not cut at the
    // widget's edges.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(card, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawPath(card);
}
