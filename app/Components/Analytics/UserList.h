#pragma once

#include "Components/SizedWidget.h"

#include <QList>
#include <QPair>
#include <QString>

class LazyGrid;
class QLabel;
class QStackedLayout;

// The body of a statistics user list: the column heads, then a scrolling list of rows (e-mail and
// user id), or the list's empty text, or the error text when its request failed. Only the rows in
// view exist as widgets, so that a group of thousands of users opens at once.
class UserList : public SizedWidget {
    Q_OBJECT
public:
    using Entry = QPair<QString, QString>; // e-mail, user id

    UserList(QString emptyText, bool desktopSizing, qreal listHeight, QWidget* parent = nullptr);

    void setEntries(const QList<Entry>& entries, bool failed);
    const QList<Entry>& entries() const { return m_entries; }
    // What the body shows: "list", "empty" or "error".
    QString state() const;
    QLabel* messageLabel() const { return m_message; }
    int rowCount() const;

protected:
    void windowResized() override;
    void changeEvent(QEvent* event) override;

private:
    bool m_desktop;
    qreal m_listHeight;
    QString m_emptyText;
    bool m_failed = false;
    bool m_built = false;
    QList<Entry> m_entries;
    QStackedLayout* m_stack;
    LazyGrid* m_rows;
    QLabel* m_message;
};
