#pragma once

#include "CompactStatisticsPage.h"
#include "Components/Analytics/StatisticsExport.h"

#include <qcoro/qcorotask.h>

class CustomFilterIconTextRow;
class UserList;

// A compact user list page: the back row with the list's title, a tile with the count, the column
// heads and the list, and (for the logged-in and non-logged-in lists) "Download As PDF" while the
// list has something to export.
class CompactUserListPage : public CompactStatisticsPage {
    Q_OBJECT
public:
    CompactUserListPage(StatisticsExport::List list, QWidget* parent = nullptr);

    CustomFilterIconTextRow* countTile() const { return m_tile; }
    UserList* list() const { return m_list; }
    // The "Download As PDF" button, or nothing where the page has none.
    QWidget* downloadButton() const;
    // "Download As PDF": the list's export; a spinner takes the button's place while it runs.
    QCoro::Task<> download();
    bool isExporting() const;

protected:
    void rebuild() override;

private:
    StatisticsExport::List m_kind;
    CustomFilterIconTextRow* m_tile;
    UserList* m_list;
    QWidget* m_download = nullptr;
    QWidget* m_exporting = nullptr;
};
