#include "UserList.h"

#include "Components/AppFonts.h"
#include "CustomLoggedInContainer.h"
#include "CustomTotalUserContainer.h"
#include "l10n/AppTexts.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

UserList::UserList(QString emptyText, bool desktopSizing, qreal listHeight, QWidget* parent)
    : SizedWidget(parent), m_desktop(desktopSizing), m_listHeight(listHeight),
      m_emptyText(std::move(emptyText)), m_stack(new QStackedLayout()), m_scroll(new QScrollArea(this)),
      m_rows(new QWidget()), m_rowsLayout(new QVBoxLayout(m_rows)), m_message(new QLabel(this)) {
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    m_scroll->setWidget(m_rows);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_rows->setAutoFillBackground(false);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_stack->addWidget(m_scroll);
    m_stack->addWidget(m_message);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomLoggedInContainer(desktopSizing, this));
    column->addLayout(m_stack);
    setEntries({}, false);
    windowResized();
}

void UserList::setEntries(const QList<Entry>& entries, bool failed) {
    if (m_built && entries == m_entries && failed == m_failed)
        return;
    m_built = true;
    m_entries = entries;
    m_failed = failed;
    while (m_rowsLayout->count() > 1) {
        QLayoutItem* item = m_rowsLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    if (failed) {
        m_message->setText(AppTexts::somethingWentWrong.text(this));
        m_stack->setCurrentWidget(m_message);
        return;
    }
    if (entries.isEmpty()) {
        m_message->setText(m_emptyText);
        m_stack->setCurrentWidget(m_message);
        return;
    }
    for (int i = 0; i < entries.size(); ++i)
        m_rowsLayout->insertWidget(
            i, new CustomTotalUserContainer(entries[i].first, entries[i].second, m_desktop, m_rows));
    m_stack->setCurrentWidget(m_scroll);
}

QString UserList::state() const {
    if (m_stack->currentWidget() == m_scroll)
        return QStringLiteral("list");
    return m_failed ? QStringLiteral("error") : QStringLiteral("empty");
}

int UserList::rowCount() const {
    return m_rowsLayout->count() - 1;
}

void UserList::windowResized() {
    m_scroll->setFixedHeight(px(m_listHeight * H()));
    m_message->setFixedHeight(px(m_listHeight * H()));
    m_message->setFont(AppFonts::outfit(m_desktop ? 0.018 * H() : 0.035 * W(), QFont::Medium));
}

void UserList::changeEvent(QEvent* event) {
    SizedWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_failed)
        m_message->setText(AppTexts::somethingWentWrong.text(this));
}
