#pragma once

#include "Components/SizedWidget.h"
#include "StatisticsExport.h"

#include <qcoro/qcorotask.h>

class AnalyticsProvider;
class CustomFilterIconTextRow;
class UserList;

// A user list of the statistics overview's right panel: the header tile (a person icon, the
// list's title and a download button that exports the list when it has something), the column
// heads and the list.
class UserListPane : public SizedWidget {
    Q_OBJECT
public:
    explicit UserListPane(StatisticsExport::List list, QWidget* parent = nullptr);

    // The list's entries, error and title colour from the holder.
    void refresh(const AnalyticsProvider& analytics, bool dark);
    StatisticsExport::List list() const { return m_list; }
    CustomFilterIconTextRow* header() const { return m_header; }
    UserList* body() const { return m_body; }

    // The entries of a list as the panes show them, and whether its request failed.
    static QList<QPair<QString, QString>> entriesOf(StatisticsExport::List list,
                                                    const AnalyticsProvider& analytics);
    static bool failedOf(StatisticsExport::List list, const AnalyticsProvider& analytics);
    static QString emptyTextOf(StatisticsExport::List list);
    static QString titleOf(StatisticsExport::List list, const QWidget* context);

    // The download button's tap: the list's export, when it has something to export.
    QCoro::Task<> download();

private:
    StatisticsExport::List m_list;
    CustomFilterIconTextRow* m_header;
    UserList* m_body;
};
