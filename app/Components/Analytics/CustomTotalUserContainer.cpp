/*
 * A list row made of an inner widget with the e-mail and user-id labels at stretch 10 to 3,
 * followed by a 1 px divider. The full strings stay in m_emailText and m_userIdText, and the
 * labels show elided copies. elide runs again on window resize and on each label's own Resize
 * event, because the layout settles the widths after construction. rowHeight and textFont are
 * static, so other code can compute a row's height from any widget in the same window.
 */
#include "CustomTotalUserContainer.h"

#include "Components/AppFonts.h"
#include "Components/PlainToolTip.h"
#include "Utils/TextUtils.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CustomTotalUserContainer::CustomTotalUserContainer(QString email, QString userId, bool desktopSizing,
                                                   QWidget* parent)
    : SizedWidget(parent), m_desktop(desktopSizing),
      m_emailText(TextUtils::bounded(email, TextUtils::shortTextChars)),
      m_userIdText(TextUtils::bounded(userId, TextUtils::shortTextChars)), m_row(new QWidget(this)),
      m_email(new QLabel(m_row)), m_userId(new QLabel(m_row)) {
    for (QLabel* label : {m_email, m_userId}) {
        label->setTextFormat(Qt::PlainText);
        // The Ignored policy and a minimum width of 1 let the stretch factors alone set the
        // widths, so a long address cannot widen the row; elision then fits the text.
        label->setMinimumWidth(1);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // Only the e-mail gets a tooltip holding the full text.
    m_email->setToolTip(PlainToolTip::of(m_emailText));
    m_email->installEventFilter(this);
    m_userId->installEventFilter(this);
    m_userId->setAlignment(Qt::AlignCenter);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(15, 0, 0, 0);
    row->addWidget(m_email, 10);
    row->addWidget(m_userId, 3);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: #A3A3AB; border: none;"));
    auto* column = new QVBoxLayout(this);
    // A 4 px top margin and no spacing place the divider directly under the text row.
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_row);
    column->addWidget(divider);
    windowResized();
}

QFont CustomTotalUserContainer::textFont(const QWidget* widget, bool desktopSizing) {
    const QSize window = windowSizeOf(widget);
    return AppFonts::dmSans(desktopSizing ? 0.017 * window.height() : 0.032 * window.width());
}

int CustomTotalUserContainer::rowHeight(const QWidget* widget, bool desktopSizing) {
    // For example, a window 800 high gives 32 px unless the font's line height is larger, in which
    // case the font's height wins.
    return qMax(px(0.04 * windowSizeOf(widget).height()),
                QFontMetrics(textFont(widget, desktopSizing)).height());
}

void CustomTotalUserContainer::windowResized() {
    m_row->setFixedHeight(rowHeight(this, m_desktop));
    const QFont font = textFont(this, m_desktop);
    m_email->setFont(font);
    m_userId->setFont(font);
    elide();
}

bool CustomTotalUserContainer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_email || watched == m_userId) && event->type() == QEvent::Resize)
        elide();
    return SizedWidget::eventFilter(watched, event);
}

// One line each, cut with an ellipsis (an address has no blank to wrap at).
void CustomTotalUserContainer::elide() {
    // The width passed to elidedText is held to at least 1, so a label that has no width yet still
    // gets a one-line result.
    m_email->setText(
        m_email->fontMetrics().elidedText(m_emailText, Qt::ElideRight, qMax(1, m_email->width())));
    m_userId->setText(
        m_userId->fontMetrics().elidedText(m_userIdText, Qt::ElideRight, qMax(1, m_userId->width())));
}
