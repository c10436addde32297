/*
 * Shows a user list as a stacked layout under a fixed row of column heads. The stack holds a lazy
 * grid of rows and a centred message label. setEntries chooses the page: the error text when the
 * request failed, the empty text when there are no entries, and the rows otherwise. The grid
 * builds each row widget from m_entries through the builder and tells rows apart by their key.
 * windowResized and changeEvent keep the heights, fonts and error text current.
 */
#include "UserList.h"

#include "Components/AppFonts.h"
#include "Components/LazyGrid.h"
#include "CustomLoggedInContainer.h"
#include "CustomTotalUserContainer.h"
#include "l10n/AppTexts.h"

#include <QEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

UserList::UserList(QString emptyText, bool desktopSizing, qreal listHeight, QWidget* parent)
    : SizedWidget(parent), m_desktop(desktopSizing), m_listHeight(listHeight),
      m_emptyText(std::move(emptyText)), m_stack(new QStackedLayout()), m_rows(new LazyGrid(1, 0, this)),
      m_message(new QLabel(this)) {
    m_rows->setSpacing(0, 0);
    // The builder reads m_entries when it runs, so setEntries assigns the entries before it sets
    // the count.
    m_rows->setBuilder([this](int index, QWidget* host) -> QWidget* {
        const Entry& entry = m_entries.at(index);
        return new CustomTotalUserContainer(entry.first, entry.second, m_desktop, host);
    });
    m_rows->setKeyOf([this](int index) {
        const Entry& entry = m_entries.at(index);
        return entry.first + QLatin1Char('\n') + entry.second;
    });
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_stack->addWidget(m_rows);
    m_stack->addWidget(m_message);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomLoggedInContainer(desktopSizing, this));
    column->addLayout(m_stack);
    // Starts on the empty text. m_built is still false here, so this first empty call is not
    // skipped by the equality check.
    setEntries({}, false);
    windowResized();
}

void UserList::setEntries(const QList<Entry>& entries, bool failed) {
    // A refresh with the same entries and error flag changes nothing, so the grid is not reset on
    // every provider notification.
    if (m_built && entries == m_entries && failed == m_failed)
        return;
    m_built = true;
    m_entries = entries;
    m_failed = failed;
    // A failed list gets zero rows even when entries are passed.
    m_rows->setCount(failed ? 0 : int(entries.size()));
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
    m_stack->setCurrentWidget(m_rows);
}

QString UserList::state() const {
    if (m_stack->currentWidget() == m_rows)
        return QStringLiteral("list");
    // Any page other than the rows means "error" when the request failed and "empty" otherwise.
    return m_failed ? QStringLiteral("error") : QStringLiteral("empty");
}

int UserList::rowCount() const {
    return m_rows->count();
}

void UserList::windowResized() {
    m_rows->setFixedHeight(px(m_listHeight * H()));
    // A row: its own height, the gap above it and the divider below.
    m_rows->setFixedCellHeight(CustomTotalUserContainer::rowHeight(this, m_desktop) + 5);
    m_message->setFixedHeight(px(m_listHeight * H()));
    m_message->setFont(AppFonts::outfit(m_desktop ? 0.018 * H() : 0.035 * W(), QFont::Medium));
}

void UserList::changeEvent(QEvent* event) {
    SizedWidget::changeEvent(event);
    // Only the error text is translated again. The empty text is the fixed string given to the
    // constructor.
    if (event->type() == QEvent::LanguageChange && m_failed)
        m_message->setText(AppTexts::somethingWentWrong.text(this));
}
