/*
 * Holds a book page's single reading-list choice and saves the book into that list. toggle sets or
 * clears the chosen index and caches the list's name from the ReadingListProvider. entry builds
 * the check boxes that call toggle. save uses the cached choice, checks the list still exists and
 * whether it already holds the book, and then adds it. The saving flag stays raised for the whole
 * wait.
 */
#include "ReadingListChoice.h"

#include "Components/ShowToast.h"
#include "Components/Styles.h"
#include "Providers/Providers.h"
#include "Providers/ReadingListProvider.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "l10n/HomeTexts.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>

namespace {
ReadingListProvider* readingListsOf(const QWidget* page) {
    Providers* providers = Providers::of(page);
    return providers ? providers->get<ReadingListProvider>() : nullptr;
}
} // namespace

ReadingListChoice::ReadingListChoice(QWidget* page) : QObject(page), m_page(page) {}

void ReadingListChoice::toggle(int index) {
    // Tapping the chosen index again clears the choice; any other index replaces it, so at most
    // one list is chosen.
    if (m_chosenList == index) {
        qCDebug(lcBook).noquote() << QStringLiteral("Remove ") + m_chosenListName;
        m_chosenList.reset();
        m_chosenListName.clear();
        return;
    }
    ReadingListProvider* lists = readingListsOf(m_page);
    m_chosenList = index;
    // Without a provider the name stays empty, which save then treats as no choice at all.
    m_chosenListName = lists ? lists->getTitlesList(index) : QString();
    qCDebug(lcBook).noquote() << QStringLiteral("Add ") + m_chosenListName;
}

QCoro::Task<> ReadingListChoice::save(qint64 bookId, QPointer<QDialog> dialog,
                                      std::function<void()> beforeAdding) {
    // A save already running ignores further taps.
    if (m_saving)
        co_return;
    if (m_chosenListName.isEmpty()) {
        ShowToast::showToast(HomeTexts::enterATitle.text(m_page));
        co_return;
    }
    QPointer<ReadingListProvider> lists = readingListsOf(m_page);
    // An index past the current list count ends the save without a toast.
    if (!lists || !m_chosenList || *m_chosenList >= lists->titlesListLength())
        co_return;
    QPointer<ReadingListChoice> self(this);
    m_saving = true;
    Q_EMIT savingChanged();
    // The guard lowers the flag on every exit after this point, the early returns included, unless
    // this object was destroyed meanwhile.
    const auto done = qScopeGuard([self] {
        if (!self)
            return;
        self->m_saving = false;
        Q_EMIT self->savingChanged();
    });
    const QString name = lists->getTitlesList(*m_chosenList);
    // The tick shows the page's last choice, not what the list holds: a book the list holds
    // already is not sent again (there is no way to take one entry out). When the list cannot be
    // read, the book is sent as it would be without the check.
    const std::optional<bool> holds = co_await lists->listHoldsItem(bookId, name);
    // Both this object and the provider may be gone after the await.
    if (!self || !lists)
        co_return;
    if (holds.value_or(false)) {
        ShowToast::showToast(HomeTexts::alreadyInList.text(m_page));
        co_return;
    }
    if (beforeAdding)
        beforeAdding();
    co_await lists->addToReadingList(bookId, name);
    qCDebug(lcBook).noquote() << QStringLiteral("Book ID: ") + QString::number(bookId);
    qCDebug(lcBook).noquote() << QStringLiteral("Selected Book Title: ") + name;
    if (dialog)
        dialog->accept();
}

QWidget* ReadingListChoice::entry(int index, const QString& shownName, std::function<void()> changed,
                                  QWidget* parent) {
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 2, 0, 2);
    auto* box = new QCheckBox(cell);
    box->setStyleSheet(Styles::accentCheckBox());
    // The box is ticked from the choice only when built; a later toggle through another entry does
    // not untick this box.
    box->setChecked(m_chosenList == index);
    auto* name = new QLabel(cell);
    name->setTextFormat(Qt::PlainText);
    name->setText(TextUtils::bounded(shownName, TextUtils::shortTextChars));
    row->addWidget(box);
    row->addWidget(name, 1);
    // The index and callback are captured by value, so each box toggles its own list.
    connect(box, &QCheckBox::clicked, this, [this, index, after = std::move(changed)] {
        toggle(index);
        if (after)
            after();
    });
    return cell;
}
