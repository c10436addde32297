/*
 * Shows the stored offline books and summaries as a vertical list under a filter row, in a stacked
 * area that holds a spinner, an empty panel, a message and the scrolling list. Each show and each
 * hide of the screen runs reload. reload fetches the stored books and then the stored summaries
 * through HomeProvider and ends with rebuild, which the provider's notified signal also triggers.
 * rebuild asks OfflineShelfContent which page fits the current shelf choice and, for the list,
 * throws away every cell and builds them all again.
 */
#include "VornBookshelfScreen.h"

#include "Components/AppFonts.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomProgressIndicator.h"
#include "EmptyBookShelfWidget.h"
#include "OfflineBooks.h"
#include "OfflineSummary.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Collections/OfflineShelfContent.h"
#include "Shared/Collections/VornBookShelfCustomButtons.h"
#include "Utils/Logging.h"
#include "l10n/AppLocalizations.h"
#include "l10n/PickedTexts.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// m_list is created without a parent; the scroll area takes it over in setWidget below, and
// m_cells is built on it.
VornBookshelfScreen::VornBookshelfScreen(QWidget* parent)
    : ThemedPage(parent), m_filter(new VornBookShelfCustomButtons(true, this)),
      m_content(new QStackedWidget(this)), m_message(new QLabel(m_content)), m_list(new QWidget) {
    setObjectName(QStringLiteral("VornBookshelfScreen"));
    CustomAppBar::Options bar;
    bar.isBookshelf = true;
    auto* appBar = new CustomAppBar(QString(), bar, this);
    PickedTexts::keepText(appBar->titleLabel(), {"Bookshelf", "Bibliothèque"});
    // A message shown is picked again; the books' cells stay as they are.
    PickedTexts::onChange(m_message, [this] {
        if (m_content->currentWidget() == m_message)
            rebuild();
    });
    auto* spinnerBox = new QWidget(m_content);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(new CustomProgressIndicator(spinnerBox), 0, Qt::AlignCenter);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setTextFormat(Qt::PlainText);
    // m_cells holds one widget per shown book or summary plus a trailing stretch; rebuild empties
    // and refills it and shownIds reads it.
    m_cells = new QVBoxLayout(m_list);
    auto* scroll = new QScrollArea(m_content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_list);
    // The order of these four pages fixes the indices rebuild uses: 0 is the spinner, 1 the empty
    // panel, 2 the message and 3 the scrolling list.
    m_content->addWidget(spinnerBox);
    m_content->addWidget(new EmptyBookShelfWidget(true, m_content));
    m_content->addWidget(m_message);
    m_content->addWidget(scroll);
    auto* column = new QVBoxLayout(this);
    column->addWidget(appBar);
    column->addWidget(m_filter);
    column->addWidget(m_content, 1);
}

void VornBookshelfScreen::showEvent(QShowEvent* event) {
    ThemedPage::showEvent(event);
    reload();
}

void VornBookshelfScreen::hideEvent(QHideEvent* event) {
    ThemedPage::hideEvent(event);
    // Hiding reloads too, so the stored lists are read again whenever the visibility changes.
    reload();
}

// On the first call the HomeProvider is looked up and notified is connected to rebuild, once only;
// with no Providers found the call returns with m_loading still true, so the spinner stays.
QCoro::Task<> VornBookshelfScreen::reload() {
    // self and home are checked after each await, since the screen or the provider may be
    // destroyed while a fetch runs.
    QPointer<VornBookshelfScreen> self(this);
    if (!m_home) {
        Providers* providers = Providers::of(this);
        if (!providers)
            co_return;
        m_home = providers->get<HomeProvider>();
        connect(m_home, &HomeProvider::notified, this, &VornBookshelfScreen::rebuild);
    }
    // The holder goes with the frame, which may close while the books are read.
    QPointer<HomeProvider> home = m_home;
    // Summaries are fetched only after the books, and only if the provider still exists; a
    // std::exception from either is logged and the list is still rebuilt from whatever is stored.
    try {
        co_await home->fetchDataBaseItems();
        if (home)
            co_await home->fetchSummaryDatabaseItems();
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("Error fetching data: ") + QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    // m_loading is cleared only here, so rebuild shows the spinner until the first reload has
    // finished.
    m_loading = false;
    rebuild();
}

QString VornBookshelfScreen::message() const {
    // An empty string unless the message page is the current one.
    return m_content->currentWidget() == m_message ? m_message->text() : QString();
}

QStringList VornBookshelfScreen::shownIds() const {
    QStringList ids;
    // The trailing stretch has no widget, so both casts give null for it and it adds no id.
    for (int i = 0; i < m_cells->count(); ++i) {
        QWidget* cell = m_cells->itemAt(i)->widget();
        if (auto* book = qobject_cast<OfflineBooks*>(cell))
            ids << QString::fromStdString(book->book().id);
        else if (auto* summary = qobject_cast<OfflineSummary*>(cell))
            ids << QString::fromStdString(summary->summary().id);
    }
    return ids;
}

void VornBookshelfScreen::rebuild() {
    // Page 0, the spinner, while loading or before a HomeProvider has been found.
    if (m_loading || !m_home) {
        m_content->setCurrentIndex(0);
        return;
    }
    const auto& books = m_home->storedBooks;
    const auto& summaries = m_home->storedSummaries;
    const QString kind = m_home->currentVornBookshelfChoice();
    // The decision uses the books themselves but only the number of summaries, together with the
    // current shelf choice.
    const OfflineShelfContent content = OfflineShelfContent::decide(books, summaries.size(), kind);
    if (content.kind == OfflineShelfContent::Kind::EmptyPanel) {
        m_content->setCurrentIndex(1);
        return;
    }
    if (content.kind == OfflineShelfContent::Kind::Message) {
        // The decision carries both texts; the one for the current language is shown.
        m_message->setText(AppLocalizations::pick(this, QString::fromUtf8(content.english),
                                                  QString::fromUtf8(content.french)));
        m_content->setCurrentWidget(m_message);
        return;
    }
    // takeAt(0) returns null once the layout is empty, which ends the loop; every old cell and the
    // old stretch are deleted.
    while (QLayoutItem* item = m_cells->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Under "summary" every stored summary is shown unfiltered; any other choice filters the books
    // through OfflineShelfContent::shows.
    if (kind == QLatin1String("summary")) {
        for (const auto& summary : summaries)
            m_cells->addWidget(new OfflineSummary(summary, m_list));
    } else {
        // A book without a type shows only under "all".
        for (const auto& book : books)
            if (OfflineShelfContent::shows(*book, kind))
                m_cells->addWidget(new OfflineBooks(book, false, m_list));
    }
    // The stretch keeps the cells packed at the top of the scroll area.
    m_cells->addStretch(1);
    m_content->setCurrentIndex(3);
}
