/*
 * Builds one user-list pane of the overview: a header tile set up for the list, and a UserList
 * body filled by refresh. The static helpers map a List to its entries, failure, title and empty
 * text, each by a switch over the three lists. The header's download button runs download, a
 * coroutine that exports the list through StatisticsExport and keeps the button busy until the
 * export returns.
 */
#include "UserListPane.h"

#include "Components/Styles.h"
#include "CustomFilterIconTextRow.h"
#include "Providers/AnalyticsProvider.h"
#include "Providers/Providers.h"
#include "UserList.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {
using List = StatisticsExport::List;
using Request = AnalyticsProvider::Request;

} // namespace

UserListPane::UserListPane(StatisticsExport::List list, QWidget* parent)
    : SizedWidget(parent), m_list(list), m_header(nullptr),
      m_body(new UserList(emptyTextOf(list), true, 0.54, this)) {
    CustomFilterIconTextRow::Options options;
    options.icon = StatisticsGlyphs::Glyph::Person;
    // Only the non-logged-in list has an orange icon; the other two use the accent colour.
    options.iconColor = list == List::NonLoggedInUsers ? QColor(Styles::orange) : QColor(Styles::accent);
    options.title = titleOf(list, this);
    options.trailingCircle = true;
    options.narrowTrailing = true;
    options.trailingIcon = StatisticsGlyphs::Glyph::Download;
    options.trailingTap = [this] { download(); };
    m_header = new CustomFilterIconTextRow(options, this);
    // The title is read again from m_list each time the header's texts change.
    PickedTexts::onChange(m_header, [this] { m_header->setTitle(titleOf(m_list, this)); });
    m_header->setCursor(Qt::ArrowCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_header);
    column->addWidget(m_body);
    column->addStretch(1);
}

// Entries are gathered by index from the provider's length and accessors for the chosen list, as
// (e-mail, id) pairs. A length of 0 gives an empty list.
QList<QPair<QString, QString>> UserListPane::entriesOf(List list, const AnalyticsProvider& analytics) {
    QList<QPair<QString, QString>> entries;
    switch (list) {
    case List::TotalUsers:
        for (int i = 0; i < analytics.totalSiteUserLength(); ++i)
            entries.append({analytics.siteUserEmail(i), analytics.siteUserId(i)});
        break;
    case List::LoggedInUsers:
        for (int i = 0; i < analytics.totalLoggedInUserLength(); ++i)
            entries.append({analytics.loggedUserEmail(i), analytics.loggedUserId(i)});
        break;
    case List::NonLoggedInUsers:
        for (int i = 0; i < analytics.nonLoggedInUserLength(); ++i)
            entries.append({analytics.nonLoggedUserEmail(i), analytics.nonLoggedUserId(i)});
        break;
    }
    return entries;
}

bool UserListPane::failedOf(List list, const AnalyticsProvider& analytics) {
    switch (list) {
    case List::TotalUsers:
        return analytics.failed(Request::GroupUsers);
    case List::LoggedInUsers:
        return analytics.failed(Request::LoggedInUsers);
    case List::NonLoggedInUsers:
        // The non-logged-in list depends on both requests, so it counts as failed when either of
        // them failed.
        return analytics.failed(Request::GroupUsers) || analytics.failed(Request::LoggedInUsers);
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

QString UserListPane::titleOf(List list, const QWidget* context) {
    switch (list) {
    case List::TotalUsers:
        return StatisticsTexts::totalUsers.text(context);
    case List::LoggedInUsers:
        return StatisticsTexts::loggedInUsers.text(context);
    case List::NonLoggedInUsers:
        return StatisticsTexts::nonLoggedInUsers.text(context);
    }
    return {};
}

QString UserListPane::emptyTextOf(List list) {
    switch (list) {
    case List::TotalUsers:
        return QStringLiteral("No Total User Found");
    case List::LoggedInUsers:
        return QStringLiteral("No Logged-in User Found");
    case List::NonLoggedInUsers:
        return QStringLiteral("No Non-Logged-in User Found");
    }
    return {};
}

void UserListPane::refresh(const AnalyticsProvider& analytics, bool dark) {
    m_header->setDark(dark);
    // The body ignores this call when the entries and failure match what it already shows.
    m_body->setEntries(entriesOf(m_list, analytics), failedOf(m_list, analytics));
}

QCoro::Task<> UserListPane::download() {
    Providers* providers = Providers::of(this);
    // One export of the list at a time; the button turns while it runs.
    if (!providers || m_header->isBusy())
        co_return;
    // The pane may be destroyed while the export is awaited. The QPointer shows whether it still
    // exists before the header is touched again.
    QPointer<UserListPane> self(this);
    // Busy is set before the await, so a second tap during the export returns at the check above.
    m_header->setBusy(true);
    auto exporting = StatisticsExport::exportList(m_list, *providers->get<AnalyticsProvider>());
    co_await std::move(exporting);
    // The returned path is not used. The busy state is cleared whether or not the export
    // succeeded.
    if (self)
        m_header->setBusy(false);
}
