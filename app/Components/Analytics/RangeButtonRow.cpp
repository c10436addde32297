/*
 * A row of RangeButton widgets, one per filterList label, followed by a stretch. Each button's
 * callback goes to tap(i), which asks the subclass's tapped and selects the button only if it
 * returns true. select marks only the matching button as selected. The labels are fixed at
 * construction and the selection starts at 0 without calling tapped. windowResized gives every
 * button the same font and a fixed size, and sets the row's height.
 */
#include "RangeButtonRow.h"

#include "Components/AppFonts.h"
#include "Components/Styles.h"
#include "l10n/L10n.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The grey is used for an idle button's border and text; the light colour is used for text on the
// selected accent fill.
const QColor idleGrey(0xFFA3A3AB);
const QColor selectedText(0xFFF5F5F5);
} // namespace

// One label in a box with corners of radius 12: accent border and fill when selected, grey
// border and text otherwise.
class RangeButton : public QWidget {
public:
    RangeButton(QString label, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_label(std::move(label)), m_onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(m_label);
    }
    void setSelected(bool selected) {
        m_selected = selected;
        update();
    }
    bool isSelected() const { return m_selected; }
    QString label() const { return m_label; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1 px inset keeps the 1.2 px stroke inside the widget.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(m_selected ? QColor(Styles::accent) : idleGrey, 1.2));
        p.setBrush(m_selected ? QBrush(QColor(Styles::accent)) : Qt::NoBrush);
        p.drawRoundedRect(box, 12, 12);
        p.setPen(m_selected ? selectedText : idleGrey);
        p.setFont(font());
        p.drawText(box, Qt::AlignCenter,
                   fontMetrics().elidedText(m_label, Qt::ElideRight, int(box.width()) - 4));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Only a left-button release inside the box, with a callback set, counts as a tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    QString m_label;
    std::function<void()> m_onTap;
    bool m_selected = false;
};

RangeButtonRow::RangeButtonRow(bool desktopSizing, QWidget* parent)
    : SizedWidget(parent), m_desktop(desktopSizing), m_labels(filterList()) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_labels.size(); ++i) {
        auto* button = new RangeButton(
            m_labels[i], [this, i] { tap(i); }, this);
        m_buttons.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
    // The first button starts selected without calling tapped, so subclasses learn of it in their
    // own way.
    select(0);
    windowResized();
}

QStringList RangeButtonRow::filterList() {
    // Only an exact "fr" locale gets French; every other locale gets English, in the same order.
    if (L10n::getCurrentLocale() == QLatin1String("fr"))
        return {QStringLiteral("Jour"), QStringLiteral("Semaine"), QStringLiteral("Mois"),
                QStringLiteral("Quatrième"), QStringLiteral("Année")};
    return {QStringLiteral("Day"), QStringLiteral("Week"), QStringLiteral("Month"), QStringLiteral("Quarter"),
            QStringLiteral("Year")};
}

void RangeButtonRow::tap(int index) {
    // An index outside the labels is ignored.
    if (index < 0 || index >= m_labels.size())
        return;
    // When tapped returns false, the previous selection stays.
    if (tapped(index, m_labels[index]))
        select(index);
}

QWidget* RangeButtonRow::button(int index) const {
    // value() gives null for an index outside the list.
    return m_buttons.value(index);
}

void RangeButtonRow::select(int index) {
    m_selected = index;
    // An index outside the list leaves no button drawn as selected.
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setSelected(i == index);
}

void RangeButtonRow::windowResized() {
    // Never more than 43 high; desktop boxes 5 % of the width by 4.5 % of the height.
    const int height = qMin(43, px(0.045 * H()));
    // The compact label follows the width; in a wide window it must still fit the box's height.
    const QFont font = m_desktop ? AppFonts::outfit(0.014 * H(), QFont::Medium)
                                 : AppFonts::outfit(qMin(0.03 * W(), 0.6 * height), QFont::Medium);
    for (RangeButton* button : m_buttons) {
        button->setFont(font);
        // On desktop, the width is 5 % of the window's width or the text plus 16, whichever is
        // larger; in the compact layout, it is the text plus 5 % of the width.
        if (m_desktop)
            button->setFixedSize(
                qMax(px(0.05 * W()), button->fontMetrics().horizontalAdvance(button->label()) + 16), height);
        else
            button->setFixedSize(button->fontMetrics().horizontalAdvance(button->label()) + px(0.05 * W()),
                                 height);
    }
    // The row is exactly as high as its buttons.
    setFixedHeight(height);
}
