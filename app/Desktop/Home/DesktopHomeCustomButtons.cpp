#include "DesktopHomeCustomButtons.h"

#include "Components/AppFonts.h"
#include "Components/HolderLink.h"
#include "Components/Styles.h"
#include "Components/TapButton.h"
#include "Providers/HomeProvider.h"
#include "l10n/L10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace {
// A filter button: accent fill and light text when chosen, grey outline and text otherwise.
class FilterButton : public TapButton {
public:
    FilterButton(QString text, std::function<void()> onTap, QWidget* parent)
        : TapButton(Qt::transparent, Qt::gray, false, std::move(text), std::move(onTap), parent) {}
    void style(bool chosen, qreal fontSize) {
        m_chosen = chosen;
        m_font = AppFonts::murecho(fontSize);
        update();
    }
    bool chosen() const { return m_chosen; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor edge = m_chosen ? QColor(Styles::accent) : QColor(Qt::gray);
        p.setPen(QPen(edge, 1));
        p.setBrush(m_chosen ? QBrush(QColor(Styles::accent)) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.setFont(m_font);
        p.setPen(m_chosen ? QColor(0xFFFAFAFA) : QColor(Qt::gray));
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_chosen = false;
    QFont m_font;
};
} // namespace

QString DesktopHomeCustomButtons::getCurrentLocale() {
    return L10n::getCurrentLocale();
}

QStringList DesktopHomeCustomButtons::filterList() {
    if (getCurrentLocale() == QLatin1String("fr"))
        return {QStringLiteral("Livre"), QStringLiteral("Article"), QStringLiteral("Toute")};
    return {QStringLiteral("Book"), QStringLiteral("Article"), QStringLiteral("All")};
}

DesktopHomeCustomButtons::DesktopHomeCustomButtons(QWidget* parent)
    : SizedWidget(parent), m_labels(filterList()), m_rightGap(new QWidget(this)) {
    setObjectName(QStringLiteral("DesktopHomeCustomButtons"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < 3; ++i) {
        auto* button = new FilterButton(
            m_labels[i], [this, i] { press(i); }, this);
        m_buttons.push_back(button);
        row->addWidget(button);
    }
    row->addWidget(m_rightGap);
    // The row starts on All once the holders can be reached (after the first frame).
    m_link = new HolderLink(
        this, [this] { resetFilter(); }, nullptr);
    windowResized();
}

void DesktopHomeCustomButtons::press(int index) {
    if (index < 0 || index > 2)
        return;
    m_selectedIndex = index;
    restyle();
    if (HomeProvider* home = m_link->get<HomeProvider>())
        home->setSelectUserFilterValue(m_labels[index]);
}

void DesktopHomeCustomButtons::resetFilter() {
    press(2);
}

void DesktopHomeCustomButtons::restyle() {
    for (int i = 0; i < 3; ++i)
        static_cast<FilterButton*>(m_buttons[std::size_t(i)])->style(i == m_selectedIndex, 0.015 * H());
}

bool DesktopHomeCustomButtons::event(QEvent* event) {
    if ((event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) && m_link) {
        // The labels in the system's language, and the row back on All.
        m_labels = filterList();
        for (int i = 0; i < 3; ++i)
            m_buttons[std::size_t(i)]->setText(m_labels[i]);
        if (m_link->providers())
            resetFilter();
    }
    return SizedWidget::event(event);
}

void DesktopHomeCustomButtons::windowResized() {
    const int width = px(0.06 * W());
    const int height = px(0.045 * H());
    auto* row = static_cast<QHBoxLayout*>(layout());
    for (int i = 0; i < 3; ++i) {
        m_buttons[std::size_t(i)]->setFixedSize(width, height);
        // The gap after each button.
        row->setStretch(i, 0);
    }
    row->setSpacing(px(0.017 * W()));
    m_rightGap->setFixedSize(px(0.26 * W()), 1);
    restyle();
    // A change of the window's size starts the row on All again, once it lies in the frame; after
    // the change, not while it is being laid out.
    if (m_link && m_link->providers())
        QTimer::singleShot(0, this, [this] { resetFilter(); });
}
