/*
 * Holds the signed-in user's reading-list names and the entries of one selected list, and runs the
 * calls that create, extend, check, load and delete lists. Each call takes the session key pair
 * and user id, logs and stops when none is signed in, and stores answers through
 * HolderRequest::keep into _geUserReadingListModel or selectedReadingList. A counted loader lets
 * overlapping operations share one busy state. The index getters read the first catalogue item of
 * an entry and fill missing fields with fixed placeholder texts through EntryFields. forgetUser
 * drops both stores on sign-out.
 */
#include "ReadingListProvider.h"

#include "EntryFields.h"
#include "HolderRequest.h"
#include "Providers.h"
#include "Services/GetUserReadingListService.h"
#include "Services/PostReadingListService.h"
#include "Services/SelectedReadingListServices.h"
#include "Utils/Logging.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SessionKeyPair.h"
#include "l10n/AppTexts.h"
#include "l10n/TextPair.h"

#include <QPointer>

#include <algorithm>
#include <stdexcept>

namespace {
// The toast shown after a list post was taken.
constexpr TextPair addedSuccessfully{"Added successfully", "Ajouté avec succès"};

QCoro::Task<QString> sessionUserId() {
    // An absent user id becomes an empty string, which the callers treat as no signed-in user.
    co_return (co_await SessionKeyPair::userId()).value_or(QString());
}

void readingListsLine(const QString& text) {
    qCDebug(lcCollections).noquote() << text;
}

// Whether the entry names the item, among its catalogue items or its targets.
bool entryNames(const Model::SelectedReadingListModel& entry, std::int64_t itemId) {
    // Two places are searched: the entry's catalogue items by id, then each target's sources by
    // resource id; the first match returns true.
    if (entry.targetSources)
        for (const Model::TargetSources& item : *entry.targetSources)
            if (item.oId == itemId)
                return true;
    if (entry.oaHasTarget)
        for (const Model::OaHasTarget& target : *entry.oaHasTarget)
            if (target.oaHasSource)
                for (const Model::OaHasSource& source : *target.oaHasSource)
                    if (source.valueResourceId == itemId)
                        return true;
    return false;
}
} // namespace

ReadingListProvider::ReadingListProvider(Providers* providers) : QObject(providers) {}

void ReadingListProvider::setLoader(bool running) {
    // A counter rather than a flag: two overlapping operations raise it to 2 and the first to
    // finish lowers it to 1; it is clamped at 0 so an extra lowering cannot go negative.
    m_running = std::max(0, m_running + (running ? 1 : -1));
    Q_EMIT notified();
}

QCoro::Task<> ReadingListProvider::getReadingListData() {
    QPointer<ReadingListProvider> self(this);
    // A provider destroyed while the keys were awaited returns quietly, before the key check.
    const KeyPair keys = co_await SessionKeyPair::pair();
    if (!self)
        co_return;
    // Unlike the other calls, missing keys raise here; readingListComponentDelete catches the
    // exception.
    if (!keys.isComplete())
        throw std::runtime_error("no stored key pair for the reading lists");
    co_await getUserReadingList(keys);
}

QCoro::Task<bool> ReadingListProvider::post(std::vector<std::int64_t> itemIds, QString title,
                                            bool reloadNames) {
    QPointer<ReadingListProvider> self(this);
    // Raised before any await so the screen shows busy at once; it is lowered only if the provider
    // still exists at the end.
    setLoader(true);
    bool taken = false;
    const KeyPair keys = co_await SessionKeyPair::pair();
    if (!keys.isComplete()) {
        readingListsLine(QStringLiteral("reading list not sent: no signed-in user"));
    } else {
        std::vector<nlohmann::ordered_json> sources;
        for (const std::int64_t id : itemIds)
            sources.push_back({{"value_resource_id", id}});
        const Outcome<BackendReply> outcome = co_await sendReadingList(sources, keys, title);
        // Taken follows hasValue() alone, so no status is compared here.
        taken = outcome.hasValue();
        // Signed out meanwhile: the names of the user who left are not loaded again.
        if (self && reloadNames && !outcome.isOutdated())
            co_await getUserReadingList(keys);
    }
    // A provider gone meanwhile skips the loader and the toast, but the result is still returned.
    if (!self)
        co_return taken;
    setLoader(false);
    if (taken)
        NoticeChannel::post(addedSuccessfully.text());
    co_return taken;
}

QCoro::Task<bool> ReadingListProvider::createReadingList(std::vector<std::int64_t> itemIds, QString title) {
    // Creating reloads the list names afterwards so the new title appears; adding one item does
    // not.
    co_return co_await post(std::move(itemIds), title, true);
}

QCoro::Task<bool> ReadingListProvider::addToReadingList(std::int64_t itemId, QString title) {
    // A one-element vector, so adding shares the create path.
    std::vector<std::int64_t> ids(1, itemId);
    co_return co_await post(std::move(ids), title, false);
}

QCoro::Task<std::optional<bool>> ReadingListProvider::listHoldsItem(std::int64_t itemId, QString title) {
    // Both the keys and the user id are needed, since the entries are read per title and owner.
    const KeyPair keys = co_await SessionKeyPair::pair();
    const QString user = co_await sessionUserId();
    if (!keys.isComplete() || user.isEmpty()) {
        readingListsLine(QStringLiteral("reading list not checked: no signed-in user"));
        // Nothing means the check could not be made, distinct from false for a list that lacks the
        // item.
        co_return std::nullopt;
    }
    SelectedReadingListServices service;
    const Outcome<std::vector<Model::SelectedReadingListModel>> entries =
        co_await service.getReadingListData(title, keys, user);
    if (!entries) {
        readingListsLine(QStringLiteral("reading list not checked: its entries could not be read"));
        co_return std::nullopt;
    }
    // True as soon as any entry names the item; an empty list gives false.
    co_return std::any_of(
        entries->begin(), entries->end(),
        [itemId](const Model::SelectedReadingListModel& entry) { return entryNames(entry, itemId); });
}

QCoro::Task<> ReadingListProvider::readingListComponentData(QString title) {
    QPointer<ReadingListProvider> self(this);
    setLoader(true);
    const KeyPair keys = co_await SessionKeyPair::pair();
    const QString user = co_await sessionUserId();
    // Checked after both awaits; a destroyed provider returns at once without touching any member.
    if (!self)
        co_return;
    if (!keys.isComplete() || user.isEmpty())
        readingListsLine(QStringLiteral("reading list not loaded: no signed-in user"));
    else
        co_await getSelectedReadingList(title, keys, user);
    if (self)
        setLoader(false);
}

QCoro::Task<bool> ReadingListProvider::readingListComponentDelete(QString bookText) {
    QPointer<ReadingListProvider> self(this);
    setLoader(true);
    bool taken = false;
    const QString user = co_await sessionUserId();
    if (user.isEmpty()) {
        readingListsLine(QStringLiteral("reading list not deleted: no signed-in user"));
    } else {
        // Deletion goes by title and user id without the key pair; the names are reloaded whether
        // or not it was taken.
        taken = (co_await deleteReadingListData(bookText, user)).hasValue();
        // getReadingListData raises on missing keys; the exception is logged so the delete still
        // finishes and lowers the loader.
        try {
            if (self)
                co_await getReadingListData();
        } catch (const std::exception& error) {
            readingListsLine(QStringLiteral("reading-list names not reloaded: ") +
                             QString::fromUtf8(error.what()));
        }
    }
    if (self)
        setLoader(false);
    co_return taken;
}

int ReadingListProvider::titlesListLength() const {
    // No names loaded, or a model without a setting, counts as zero names.
    if (!_geUserReadingListModel || !_geUserReadingListModel->oSetting)
        return 0;
    return static_cast<int>(_geUserReadingListModel->oSetting->categoryCount());
}

QString ReadingListProvider::getTitlesList(int index) const {
    // Example: with 3 names, index 3 or -1 returns empty before categoryName is called.
    if (index < 0 || index >= titlesListLength())
        return QString(); // nothing loaded, or outside the names
    try {
        return QString::fromStdString(
            _geUserReadingListModel->oSetting->categoryName(static_cast<std::size_t>(index)));
    } catch (const std::exception&) {
        return QString(); // a name that is not text
    }
}

int ReadingListProvider::selectedReadingListLength() const {
    return selectedReadingList ? static_cast<int>(selectedReadingList->size()) : 0;
}

const Model::TargetSources* ReadingListProvider::entryItem(int index) const {
    // std::ssize gives a signed size, so comparing it with an int index has no sign mismatch.
    if (!selectedReadingList || index < 0 || index >= std::ssize(*selectedReadingList))
        return nullptr;
    const auto& sources = (*selectedReadingList)[static_cast<std::size_t>(index)].targetSources;
    // Only the first catalogue item of an entry is used; an entry with none gives null, and the
    // field getters then return their fallbacks.
    return sources && !sources->empty() ? &sources->front() : nullptr;
}

std::vector<const Model::TargetSources*> ReadingListProvider::selectedReadingListItems() const {
    std::vector<const Model::TargetSources*> items;
    if (!selectedReadingList)
        return items;
    for (const Model::SelectedReadingListModel& entry : *selectedReadingList) {
        // An entry without items keeps one null slot, while an entry with several items adds one
        // pointer each, so positions here need not match getBookId's index; the pointers point
        // into selectedReadingList and are valid only until it is replaced.
        if (!entry.targetSources || entry.targetSources->empty()) {
            items.push_back(nullptr);
            continue;
        }
        for (const Model::TargetSources& item : *entry.targetSources)
            items.push_back(&item);
    }
    return items;
}

QString ReadingListProvider::getBookId(int index) const {
    // Each index getter goes through entryItem, so an out-of-range index gives the getter's
    // fallback, the same as a missing field.
    return bookIdOf(entryItem(index));
}

QString ReadingListProvider::getAuthorName(int index) const {
    return authorNameOf(entryItem(index));
}

QString ReadingListProvider::getBookDescription(int index) const {
    return bookDescriptionOf(entryItem(index));
}

QString ReadingListProvider::getBookSubject(int index) const {
    return bookSubjectOf(entryItem(index));
}

QString ReadingListProvider::getTotalPages(int index) const {
    return totalPagesOf(entryItem(index));
}

QString ReadingListProvider::getBookSize(int index) const {
    return bookSizeOf(entryItem(index));
}

QString ReadingListProvider::getLink(int index) const {
    return linkOf(entryItem(index));
}

QString ReadingListProvider::bookIdOf(const Model::TargetSources* item) {
    return EntryFields::id(item, QString());
}

QString ReadingListProvider::authorNameOf(const Model::TargetSources* item) {
    // Only the field's first value is read; a null item gives the fallback text, such as "Unknown"
    // for the author.
    return EntryFields::text(item ? Model::firstValue(item->dctermsCreator) : std::nullopt,
                             QStringLiteral("Unknown"));
}

QString ReadingListProvider::bookDescriptionOf(const Model::TargetSources* item) {
    return EntryFields::text(item ? Model::firstValue(item->dctermsDescription) : std::nullopt,
                             QStringLiteral("No description"));
}

QString ReadingListProvider::bookSubjectOf(const Model::TargetSources* item) {
    return EntryFields::text(item ? Model::firstValue(item->dctermsSubject) : std::nullopt,
                             QStringLiteral("No Topic"));
}

QString ReadingListProvider::totalPagesOf(const Model::TargetSources* item) {
    return EntryFields::text(item ? Model::firstValue(item->biboNumPages) : std::nullopt,
                             QStringLiteral("0"));
}

QString ReadingListProvider::bookSizeOf(const Model::TargetSources* item) {
    return EntryFields::size(item, QStringLiteral("0.1"), QStringLiteral("0.0"));
}

QString ReadingListProvider::linkOf(const Model::TargetSources* item) {
    return EntryFields::text(EntryFields::documentLink(item), QStringLiteral("No PDF"));
}

QCoro::Task<Outcome<Model::GeUserReadingListModel>> ReadingListProvider::getUserReadingList(KeyPair keys) {
    GetUserReadingListService service;
    // The lambda is what replaces _geUserReadingListModel with the answer's model, without
    // notifying.
    auto pending = HolderRequest::keep(
        this, service.getUserReadingList(keys),
        [this](const Model::GeUserReadingListModel& model) { _geUserReadingListModel = model; });
    co_return co_await std::move(pending);
}

QCoro::Task<Outcome<std::vector<Model::SelectedReadingListModel>>>
ReadingListProvider::getSelectedReadingList(QString title, KeyPair keys, QString ownerId) {
    SelectedReadingListServices service;
    auto pending = HolderRequest::keep(
        this, service.getReadingListData(title, keys, ownerId),
        [this](const std::vector<Model::SelectedReadingListModel>& list) { selectedReadingList = list; });
    Outcome<std::vector<Model::SelectedReadingListModel>> outcome = co_await std::move(pending);
    // A rejected status shows the generic failure text; a failure without an answer does not.
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>> ReadingListProvider::deleteReadingListData(QString title, QString userId) {
    SelectedReadingListServices service;
    Outcome<BackendReply> outcome =
        co_await HolderRequest::ofSession(service.deleteReadingListData(title, userId));
    if (outcome.isRejected())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

QCoro::Task<Outcome<BackendReply>>
ReadingListProvider::sendReadingList(std::vector<nlohmann::ordered_json> targets, KeyPair keys,
                                     QString title) {
    PostReadingListService service;
    Outcome<BackendReply> outcome =
        co_await HolderRequest::ofSession(service.createReadingList(targets, keys, title));
    // Also a post that got no answer: the dialog must not close as if it had been taken.
    if (outcome.isRejected() || outcome.isFailed())
        NoticeChannel::post(AppTexts::somethingWentWrong.text());
    co_return outcome;
}

void ReadingListProvider::forgetUser() {
    // Both stores become absent, so the lengths read 0 and the getters give their fallbacks until
    // the next load.
    _geUserReadingListModel.reset();
    selectedReadingList.reset();
    Q_EMIT notified();
}
