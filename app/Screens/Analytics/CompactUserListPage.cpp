/*
 * Builds a compact page for one of three user lists: a back row and a count tile that both carry
 * the list's title, the entry list, and, except for the total-users list, a "Download As PDF"
 * button with a spinner beside it. rebuild reads the count and entries for m_kind from the
 * analytics provider and decides whether the button shows. download hides the button and shows the
 * spinner, awaits the export, then hides the spinner and calls rebuild, which may show the button
 * again. The spinner's visibility is the export flag, so it both blocks a second download and
 * keeps rebuild from showing the button mid-export.
 */
#include "CompactUserListPage.h"

#include "Components/Analytics/CustomAnalyticBackButton.h"
#include "Components/Analytics/CustomFilterIconTextRow.h"
#include "Components/Analytics/UserList.h"
#include "Components/Analytics/UserListPane.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/Styles.h"
#include "Providers/AnalyticsProvider.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
using List = StatisticsExport::List;
} // namespace

CompactUserListPage::CompactUserListPage(StatisticsExport::List list, QWidget* parent)
    : CompactStatisticsPage(parent), m_kind(list), m_tile(nullptr),
      m_list(new UserList(UserListPane::emptyTextOf(list), false, list == List::TotalUsers ? 0.65 : 0.63,
                          this)) {
    const QString title = UserListPane::titleOf(list, this);
    auto* back = new CustomAnalyticBackButton(false, title, this);
    column()->addWidget(back);
    CustomFilterIconTextRow::Options options;
    options.icon = StatisticsGlyphs::Glyph::Person;
    options.iconColor = list == List::NonLoggedInUsers ? QColor(Styles::orange) : QColor(Styles::accent);
    options.title = title;
    options.desktopSizing = false;
    options.valueAtRight = true;
    options.trailingCircle = true;
    options.plainCircle = true;
    m_tile = new CustomFilterIconTextRow(options, this);
    // Both titles are read again from m_kind whenever the picked texts change, so the back row and
    // the tile follow the chosen language; back is a raw pointer to a child of this page.
    PickedTexts::onChange(this, [this, back] {
        back->label()->setText(UserListPane::titleOf(m_kind, this));
        m_tile->setTitle(UserListPane::titleOf(m_kind, this));
    });
    column()->addWidget(m_tile);
    column()->addWidget(m_list);
    // The total-users page gets neither widget, so m_download and m_exporting stay null:
    // downloadButton returns null, download skips the swap and isExporting stays false.
    if (list != List::TotalUsers) {
        auto* button = new QPushButton(QStringLiteral("Download As PDF"), this);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 10px;"
                           " padding: 10px 24px; }")
                .arg(QColor(Styles::accent).name()));
        connect(button, &QPushButton::clicked, this, [this] { download(); });
        m_download = button;
        column()->addWidget(button, 0, Qt::AlignHCenter);
        // Stands in the button's place while the document is being written.
        m_exporting = new CustomProgressIndicator(this);
        m_exporting->hide();
        column()->addWidget(m_exporting, 0, Qt::AlignHCenter);
    }
    column()->addStretch(1);
}

QWidget* CompactUserListPage::downloadButton() const {
    return m_download;
}

QCoro::Task<> CompactUserListPage::download() {
    // A missing provider or a running export ends the call, so a click while the spinner shows
    // starts nothing.
    if (!analytics() || isExporting())
        co_return;
    // The page can be destroyed while the export is awaited; the guard is checked on resuming
    // before any member is touched.
    QPointer<CompactUserListPage> self(this);
    if (m_exporting) {
        m_download->hide();
        m_exporting->show();
    }
    auto exporting = StatisticsExport::exportList(m_kind, *analytics());
    co_await std::move(exporting);
    // With no spinner the page never hid anything, so there is nothing to restore and no rebuild.
    if (!self || !m_exporting)
        co_return;
    m_exporting->hide();
    // The spinner is hidden first so isExporting is false inside rebuild, which then shows the
    // button again unless the list failed or has nothing to export.
    rebuild();
}

bool CompactUserListPage::isExporting() const {
    return m_exporting && !m_exporting->isHidden();
}

void CompactUserListPage::rebuild() {
    AnalyticsProvider* holder = analytics();
    if (!holder)
        return;
    m_tile->setDark(isDark());
    const bool failed = UserListPane::failedOf(m_kind, *holder);
    QString count;
    switch (m_kind) {
    case List::TotalUsers:
        count = QString::number(holder->totalUsers);
        break;
    case List::LoggedInUsers:
        count = QString::number(holder->totalLoggedInUserLength());
        break;
    case List::NonLoggedInUsers:
        count = QString::number(holder->nonLoggedInUserCount());
        break;
    }
    // A failed load shows a dash instead of a count that could be stale or zero.
    m_tile->setValue(failed ? QStringLiteral("–") : count);
    m_list->setEntries(UserListPane::entriesOf(m_kind, *holder), failed);
    if (m_download)
        m_download->setVisible(!isExporting() && !failed && StatisticsExport::canExport(m_kind, *holder));
}
