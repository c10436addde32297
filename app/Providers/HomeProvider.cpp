/*
 * Holds the home screen's state: filter labels turned into type words, the lists read from the
 * local boxes of books, summaries and profile, and the opening of a book in the reader. Each box
 * operation opens its box through BoxLease and, after every await, checks a Road taken at its
 * start. The Road stops the work once the holder is gone, the session has changed or forgetUser
 * has bumped m_resets. routToPdf chains the access lookup, an optional read of the stored books,
 * the download and the store, then chooses what the reader opens from. forgetUser empties every
 * list and flag and ends all roads in flight.
 */
#include "HomeProvider.h"

#include "BoxLease.h"
#include "ConnectivityProvider.h"
#include "DownloadItemProvider.h"
#include "HolderRequest.h"
#include "Providers.h"
#include "Services/DocumentAccessService.h"
#include "Services/PdfDownloadService.h"
#include "UserDataProvider.h"
#include "Utils/Logging.h"
#include "Utils/NoticeChannel.h"
#include "Utils/SessionKeyPair.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {
// The box names shared by the adds, reads and deletes below; each operation opens its box by one
// of these names.
const char* const kBooksBox = "bookshelfDatabase";
const char* const kSummariesBox = "tamsel_summaries";
const char* const kProfileBox = "profileDatabase";

// Every offline-store debug line goes to the collections category without quotes.
void offlineDebugLine(const QString& text) {
    qCDebug(lcCollections).noquote() << text;
}

// Whether the box holds a record with that id (text equality).
template <class T> bool holds(const vorn::BoxImpl<T>& box, const std::string& id) {
    // A linear scan over every record; null entries never match.
    for (const auto& record : box.values())
        if (record && record->id == id)
            return true;
    return false;
}

// What addUnlessHeld answers when the record is there already, and when the road that asked
// ended while the box was being opened.
constexpr std::int64_t kHeld = -1;
// Callers compare the answer with these two before treating it as a new key and logging it.
constexpr std::int64_t kEnded = -2;

// Stores the record unless one with its id is there, or the road that asked has ended by the time
// the box is open; answers the new key, kHeld or kEnded.
template <class T>
QCoro::Task<std::int64_t> addUnlessHeld(const char* boxName, std::shared_ptr<const T> record,
                                        std::function<bool()> goesOn) {
    QCoro::Task<std::shared_ptr<vorn::BoxImpl<T>>> opening = BoxLease::open<T>(boxName);
    const auto box = co_await std::move(opening);
    // The road is checked after the open and before the duplicate test, so a sign-out during the
    // open stores nothing; the test and the add follow with no await between them.
    if (!goesOn())
        co_return kEnded;
    if (holds(*box, record->id))
        co_return kHeld;
    // The record is moved into the box, which is why callers copy its id beforehand for their log
    // lines.
    vorn::Pending<std::int64_t> adding = box->addAsync(std::move(record));
    co_return co_await adding;
}

// Deletes every record with that id (there is one: adds skip held ids); answers how many went.
template <class T> QCoro::Task<int> deleteById(const char* boxName, std::string id) {
    QCoro::Task<std::shared_ptr<vorn::BoxImpl<T>>> opening = BoxLease::open<T>(boxName);
    const auto box = co_await std::move(opening);
    // keys() and values() are walked in step: position indexes the key of the record being looked
    // at, which relies on both listing the box in the same order.
    const std::vector<vorn::Key> keys = box->keys();
    std::vector<vorn::Key> doomed;
    std::size_t position = 0;
    for (const auto& record : box->values()) {
        if (record && record->id == id)
            doomed.push_back(keys[position]);
        ++position;
    }
    // An id that is not in the box makes no delete call and answers 0, which the callers log as
    // not found.
    if (!doomed.empty()) {
        vorn::Pending<void> deleting = box->deleteAllAsync(doomed);
        co_await deleting;
    }
    co_return static_cast<int>(doomed.size());
}

// The box under a lease, or none when the road that asked has ended by the time it is open.
template <class T>
QCoro::Task<std::shared_ptr<vorn::BoxImpl<T>>> openFor(std::function<bool()> goesOn, const char* boxName) {
    QCoro::Task<std::shared_ptr<vorn::BoxImpl<T>>> opening = BoxLease::open<T>(boxName);
    auto box = co_await std::move(opening);
    // When the road has ended, the box is dropped rather than returned; every caller stops on
    // null.
    co_return goesOn() ? box : nullptr;
}

// The box's records, in key order.
template <class T> QCoro::Task<std::vector<std::shared_ptr<const T>>> recordsOf(const char* boxName) {
    QCoro::Task<std::shared_ptr<vorn::BoxImpl<T>>> opening = BoxLease::open<T>(boxName);
    const auto box = co_await std::move(opening);
    co_return box->values().toList();
}

template <class T> void dropFromList(std::vector<std::shared_ptr<const T>>& list, const std::string& id) {
    // Removes every entry with the id; null entries fail the test and are kept.
    list.erase(std::remove_if(list.begin(), list.end(), [&id](const auto& r) { return r && r->id == id; }),
               list.end());
}
} // namespace

HomeProvider::HomeProvider(Providers* providers) : QObject(providers), m_providers(providers) {}

// The session and the reset count are copied now; goesOn compares them with the live values later.
HomeProvider::Road::Road(HomeProvider* owner)
    : m_owner(owner), m_session(HolderRequest::session()), m_resets(owner->m_resets) {}

bool HomeProvider::Road::goesOn() const {
    // The owner is tested first, so m_owner->m_resets is read only while the holder exists;
    // isCurrent also writes a debug line when the session has moved.
    return m_owner && m_owner->m_resets == m_resets && HolderRequest::isCurrent(m_session);
}

// This setter and the others here notify even when the value is unchanged.
void HomeProvider::setLoader(bool value) {
    m_loader = value;
    Q_EMIT notified();
}

void HomeProvider::setSelectVornBookshelfValue(const QString& label) {
    selectVornBookshelfValue = label;
    Q_EMIT notified();
}

// Unlike choiceOf, this also knows the summary labels in English and French; any other label,
// "All" included, gives "all".
QString HomeProvider::currentVornBookshelfChoice() const {
    const QString& label = selectVornBookshelfValue;
    if (label == QLatin1String("Book") || label == QLatin1String("Livre"))
        return QStringLiteral("book");
    if (label == QLatin1String("Article"))
        return QStringLiteral("article");
    if (label == QLatin1String("Summary") || label == QString::fromUtf8("Résumé"))
        return QStringLiteral("summary");
    return QStringLiteral("all");
}

void HomeProvider::setSelectFavFilterValue(const QString& label) {
    selectFavFilterValue = label;
    Q_EMIT notified();
}

void HomeProvider::setSelectUserFilterValue(const QString& label) {
    selectUserFilterValue = label;
    Q_EMIT notified();
}

QString HomeProvider::choiceOf(const QString& label) {
    if (label == QLatin1String("Book") || label == QLatin1String("Livre"))
        return QStringLiteral("book");
    if (label == QLatin1String("Article"))
        return QStringLiteral("article");
    return QStringLiteral("all");
}

bool HomeProvider::typeMatches(const QString& publicationType, const QString& choice) {
    // The test is containment, not equality: the choice "book" passes "E-Book", lower-cased to
    // "e-book", and "article" passes "Journal Article".
    return choice == QLatin1String("all") || publicationType.toLower().contains(choice);
}

QString HomeProvider::currentFavChoice() const {
    return choiceOf(selectFavFilterValue);
}

void HomeProvider::setSelectBookshelfValue(const QString& label) {
    selectBookshelfValue = label;
    Q_EMIT notified();
}

QString HomeProvider::currentBookshelfChoice() const {
    return choiceOf(selectBookshelfValue);
}

// The id is copied before the record is moved into the add, for the "already added" log line.
QCoro::Task<> HomeProvider::addSingleItemDatabase(std::shared_ptr<const BookInfo> book) {
    const Road road(this);
    const std::string id = book->id;
    QCoro::Task<std::int64_t> adding =
        addUnlessHeld<BookInfo>(kBooksBox, std::move(book), [road] { return road.goesOn(); });
    const std::int64_t key = co_await std::move(adding);
    if (key == kEnded) {
        offlineDebugLine(QStringLiteral("signed out before the item was stored: nothing added into Vorn"));
        co_return;
    }
    // A held book still leads to a reload: the shelf is re-read whether the book was new or
    // already there.
    if (key == kHeld)
        offlineDebugLine(QStringLiteral("This item is already added into Vorn ") +
                         QString::fromStdString(id));
    else
        offlineDebugLine(QStringLiteral("Item added into Vorn successfully: ") + QString::number(key));
    // A sign-out while the book was written empties the shelf: nothing is listed for the user who left.
    if (road.goesOn())
        co_await fetchDataBaseItems();
}

// The box is read before the road is checked, so an answer for a user who left is thrown away
// rather than listed; m_storedBooksLoaded tells routToPdf that it need not read again.
QCoro::Task<> HomeProvider::fetchDataBaseItems() {
    const Road road(this);
    QCoro::Task<std::vector<std::shared_ptr<const BookInfo>>> reading = recordsOf<BookInfo>(kBooksBox);
    std::vector<std::shared_ptr<const BookInfo>> books = co_await std::move(reading);
    if (!road.goesOn())
        co_return;
    storedBooks = std::move(books);
    m_storedBooksLoaded = true;
    offlineDebugLine(QStringLiteral("downloaded books data length ") + QString::number(storedBooks.size()));
    Q_EMIT notified();
}

// Same order as for books: copy the id, add, log, then reload only while the road goes on.
QCoro::Task<> HomeProvider::addSingleSummaryDatabase(std::shared_ptr<const SummaryInfo> summary) {
    const Road road(this);
    const std::string id = summary->id;
    QCoro::Task<std::int64_t> adding =
        addUnlessHeld<SummaryInfo>(kSummariesBox, std::move(summary), [road] { return road.goesOn(); });
    const std::int64_t key = co_await std::move(adding);
    if (key == kEnded) {
        offlineDebugLine(QStringLiteral("signed out before the summary was stored: nothing added into Vorn"));
        co_return;
    }
    if (key == kHeld)
        offlineDebugLine(QStringLiteral("This summary is already added into Vorn ") +
                         QString::fromStdString(id));
    else
        offlineDebugLine(QStringLiteral("Summary added into Vorn successfully: ") + QString::number(key));
    if (road.goesOn())
        co_await fetchSummaryDatabaseItems();
}

// Unlike the books reload, a read error is caught here: the old list stays and notified still
// fires.
QCoro::Task<> HomeProvider::fetchSummaryDatabaseItems() {
    const Road road(this);
    QCoro::Task<std::shared_ptr<vorn::BoxImpl<SummaryInfo>>> opening =
        openFor<SummaryInfo>([road] { return road.goesOn(); }, kSummariesBox);
    auto box = co_await std::move(opening);
    if (!box)
        co_return;
    try {
        storedSummaries = box->values().toList();
        offlineDebugLine(QStringLiteral("downloaded summaries data length ") +
                         QString::number(storedSummaries.size()));
    } catch (const std::exception& error) {
        offlineDebugLine(QStringLiteral("error in fetching downloaded summaries from database ") +
                         QString::fromUtf8(error.what()));
    }
    box.reset();
    Q_EMIT notified();
}

// The box is kept in m_profileBox before any write, so it stays open after this task;
// fetchProfileInformation and forgetUser let it go.
QCoro::Task<> HomeProvider::addProfileInfo() {
    const Road road(this);
    QCoro::Task<std::shared_ptr<vorn::BoxImpl<ProfileInfoModel>>> opening =
        openFor<ProfileInfoModel>([road] { return road.goesOn(); }, kProfileBox);
    auto box = co_await std::move(opening);
    if (!box)
        co_return;
    m_profileBox = box; // left open for the run
    auto profile = std::make_shared<ProfileInfoModel>();
    profile->displayName = "unknown";
    profile->email = "not found";
    // The user record may be absent; its optional name and e-mail each replace a default only when
    // present.
    const auto& user = m_providers->get<UserDataProvider>()->userDataModel;
    if (user) {
        if (user->oName)
            profile->displayName = *user->oName;
        if (user->oEmail)
            profile->email = *user->oEmail;
    }
    // Only the first stored record is compared; this method clears a box that is not empty before
    // it adds, so one call leaves one profile.
    if (!box->isEmpty()) {
        const std::shared_ptr<const ProfileInfoModel> stored = *box->values().begin();
        // The same user: by e-mail, or by name when the account has no e-mail. Without a user
        // record (its request failed) nothing says who signed in, so the stored profile stays.
        const bool sameUser =
            !user || (stored && stored->email == profile->email &&
                      (profile->email != "not found" || stored->displayName == profile->displayName));
        // Example: stored e-mail "not found" with name "A", and a signed-in user with no e-mail
        // and name "B". The e-mails match, but as the e-mail is "not found" the names decide, so
        // the profile is replaced.
        if (sameUser) {
            offlineDebugLine(QStringLiteral("Profile info is already stored for offline"));
            co_return;
        }
        // Clearing removes every record, not just the first one compared.
        vorn::Pending<std::size_t> clearing = box->clearAsync();
        co_await clearing;
        offlineDebugLine(QStringLiteral("Profile info of another user removed from Vorn"));
        // Checked after clearing: a sign-out meanwhile leaves the box empty instead of storing the
        // profile of the user who left.
        if (!road.goesOn())
            co_return;
    }
    // The new key is only logged; storedProfiles is not reloaded here.
    vorn::Pending<std::int64_t> adding = box->addAsync(profile);
    const std::int64_t key = co_await adding;
    offlineDebugLine(QStringLiteral("Profile info into Vorn successfully: ") + QString::number(key));
}

QCoro::Task<> HomeProvider::fetchProfileInformation() {
    const Road road(this);
    QCoro::Task<std::shared_ptr<vorn::BoxImpl<ProfileInfoModel>>> opening =
        openFor<ProfileInfoModel>([road] { return road.goesOn(); }, kProfileBox);
    auto box = co_await std::move(opening);
    if (!box)
        co_return;
    // Drops the holder's reference taken by addProfileInfo; this task still reads through its own
    // box pointer.
    m_profileBox.reset();
    // No notified() follows: screens see the new list only at their next rebuild.
    storedProfiles = box->values().toList();
    offlineDebugLine(QStringLiteral("profile data length ") + QString::number(storedProfiles.size()));
}

QCoro::Task<> HomeProvider::deleteBookFromVorn(QString bookId) {
    // No Road here, only the holder's survival: a delete started before a sign-out still removes
    // the record from the box.
    QPointer<HomeProvider> self(this);
    const std::string id = bookId.toStdString();
    QCoro::Task<int> deleting = deleteById<BookInfo>(kBooksBox, id);
    // When nothing was deleted, the method returns before the list is touched or a signal is sent.
    if (co_await std::move(deleting) == 0) {
        offlineDebugLine(QStringLiteral("Book not found in Vorn: ") + bookId);
        co_return;
    }
    offlineDebugLine(QStringLiteral("Book deleted from Vorn: ") + bookId);
    if (!self)
        co_return;
    // The list is trimmed in place instead of re-reading the box.
    dropFromList(storedBooks, id);
    Q_EMIT notified();
}

QCoro::Task<> HomeProvider::deleteSummaryFromVorn(QString summaryId) {
    QPointer<HomeProvider> self(this);
    const std::string id = summaryId.toStdString();
    QCoro::Task<int> deleting = deleteById<SummaryInfo>(kSummariesBox, id);
    if (co_await std::move(deleting) == 0) {
        offlineDebugLine(QStringLiteral("Summary not found in Vorn: ") + summaryId);
        co_return;
    }
    offlineDebugLine(QStringLiteral("Summary deleted from Vorn: ") + summaryId);
    if (!self)
        co_return;
    dropFromList(storedSummaries, id);
    Q_EMIT notified();
}

// A linear search of the last loaded list. It returns empty when nothing is loaded or the id is
// absent, which routToPdf reads as not stored before.
std::shared_ptr<const BookInfo> HomeProvider::storedBook(const QString& bookId) const {
    const std::string id = bookId.toStdString();
    for (const auto& book : storedBooks)
        if (book && book->id == id)
            return book;
    return {};
}

// Example: ".../original/abc.asp" becomes ".../original/abc.pdf", then "abc.pdf", then "abc". A
// link without "original/" keeps its whole text, less every ".pdf".
QString HomeProvider::documentName(const QString& fileLink) {
    QString link = fileLink;
    link.replace(QLatin1String(".asp"), QLatin1String(".pdf"));
    QString name = link.split(QStringLiteral("original/")).last();
    name.remove(QStringLiteral(".pdf"));
    return name;
}

std::optional<QString> HomeProvider::bookDownloadLocation() const {
    if (!_documentAccessRecord || !_documentAccessRecord->location)
        return std::nullopt;
    return QString::fromStdString(*_documentAccessRecord->location);
}

QCoro::Task<bool> HomeProvider::lookUpDocumentAccess(QString fileLink) {
    // An empty link posts the server toast and skips the lookup.
    if (fileLink.isEmpty()) {
        NoticeChannel::post(QStringLiteral("No response from server"));
        co_return false;
    }
    QPointer<HomeProvider> self(this);
    const KeyPair keys = co_await SessionKeyPair::pair();
    DocumentAccessService service;
    const QString name = documentName(fileLink);
    DocumentAccessService::Outcome outcome = co_await service.getDocumentAccess(keys, name);
    // self guards both awaits: a holder gone meanwhile answers false and keeps nothing.
    if (!self)
        co_return false;
    if (outcome.record) {
        // Replaces any earlier record; it stays until the next successful lookup or forgetUser.
        _documentAccessRecord = std::move(outcome.record);
        co_return true;
    }
    // Status 0 or 200 without a record answers false silently; any other status also posts the
    // toast.
    if (outcome.status != 0 && outcome.status != 200)
        NoticeChannel::post(QStringLiteral("No response from server"));
    co_return false;
}

QCoro::Task<std::optional<std::vector<std::uint8_t>>>
HomeProvider::downloadItemFromInternet(QString fileLink) {
    // No holder check follows: the bytes go to the caller, which checks its own road.
    const KeyPair keys = co_await SessionKeyPair::pair();
    NoticeChannel::post(QStringLiteral("The Book is downloading, Please wait"));
    PdfDownloadService service;
    QCoro::Task<PdfDownloadService::Outcome> transfer =
        service.download(PdfDownloadService::keyedAddress(fileLink, keys), {});
    PdfDownloadService::Outcome outcome = co_await std::move(transfer);
    co_return std::move(outcome.bytes);
}

// Errors are logged and swallowed because routToPdf starts this without awaiting it.
QCoro::Task<> HomeProvider::refreshBookshelf() {
    try {
        co_await m_providers->get<DownloadItemProvider>()->getDownloadItem();
    } catch (const std::exception& error) {
        qCDebug(lcReader).noquote() << QStringLiteral("bookshelf not reloaded: ") +
                                           QString::fromUtf8(error.what());
    }
}

QCoro::Task<OpeningOutcome> HomeProvider::routToPdf(BookOpening book) {
    // The user who asked may sign out while the road waits, or the window may close: their book
    // then goes to no one's shelf, no reader opens over the sign-in screen, and nothing touches a
    // holder that is gone.
    const Road road(this);
    QPointer<HomeProvider> self(this);
    // Every exit below clears the loader, either directly, through ended(), or after the catch.
    setLoader(true);
    // Called after each await. It answers whether to stop and, when stopping, clears the loader if
    // the holder still exists.
    const auto ended = [&road, &self] {
        if (road.goesOn())
            return false;
        qCDebug(lcReader) << "signed out or closed during the opening: nothing stored, no reader";
        if (self)
            self->setLoader(false);
        return true;
    };
    try {
        // Offline skips lookup, download and store: the reader opens on the stored file path with
        // an empty address.
        if (!m_providers->get<ConnectivityProvider>()->isOnline()) {
            qCDebug(lcReader) << "no internet";
            setLoader(false);
            co_return OpeningOutcome::openReader(QString(), std::move(book.offlineFilePath));
        }
        // Awaited tasks are made first: temporaries of an awaiting expression are not safe across
        // the suspension with this compiler.
        QCoro::Task<bool> lookup = lookUpDocumentAccess(book.fileLink);
        const bool found = co_await std::move(lookup);
        if (ended())
            co_return OpeningOutcome();
        // The location of this opening's answer only: an earlier book's must not be stored or opened.
        const QString location = found ? bookDownloadLocation().value_or(QString()) : QString();
        // The stored list is read once per run, until forgetUser, so that storedBook below can
        // tell whether the book was stored before. A read error is logged, and the book then
        // counts as not stored.
        if (!m_storedBooksLoaded) {
            try {
                co_await fetchDataBaseItems();
            } catch (const std::exception& error) {
                qCDebug(lcReader).noquote()
                    << QStringLiteral("stored books not read: ") + QString::fromUtf8(error.what());
            }
            if (ended())
                co_return OpeningOutcome();
        }
        // Computed before the download, so a book stored by this opening does not count as stored
        // before.
        const bool storedBefore = storedBook(book.bookId) != nullptr;
        // What this opening downloaded: the reader opens from these bytes rather than fetching the
        // document a second time.
        DocumentBytes::Shared downloaded;
        if (storedBefore) {
            qCDebug(lcReader) << "already downloaded";
        } else {
            QCoro::Task<std::optional<std::vector<std::uint8_t>>> download =
                downloadItemFromInternet(book.fileLink);
            std::optional<std::vector<std::uint8_t>> bytes = co_await std::move(download);
            if (ended())
                co_return OpeningOutcome();
            // A non-PDF download still goes to the reader but is never stored. A download that
            // gave no bytes skips both branches and leaves downloaded empty.
            if (bytes && !DocumentBytes::isPdf(bytes->data(), bytes->size())) {
                // The reader refuses it as it would refuse it from the address.
                qCDebug(lcReader) << "the downloaded file is not a PDF: nothing stored";
                downloaded = DocumentBytes::take(std::move(*bytes));
            } else if (bytes) {
                // reset() empties the optional whose vector was just moved into the record.
                auto record = book.storedRecord(location, std::move(*bytes));
                bytes.reset();
                // Shared with the record, not copied.
                downloaded = record->fileBytes.load();
                try {
                    // A failed store is logged and toasted, but the opening goes on with the
                    // downloaded bytes.
                    co_await addSingleItemDatabase(std::move(record));
                } catch (const std::exception& error) {
                    qCDebug(lcReader).noquote()
                        << QStringLiteral("book not stored: ") + QString::fromUtf8(error.what());
                    NoticeChannel::post(QStringLiteral("The book could not be saved for offline reading"));
                }
                if (ended())
                    co_return OpeningOutcome();
            }
        }
        // The returned task is dropped; refreshBookshelf catches its own errors.
        refreshBookshelf(); // not awaited
        OpeningOutcome outcome;
        // Order of choice: first the lookup's location, with this opening's bytes if any; then a
        // book stored before, read from its stored bytes; else failure. Example: online, a
        // location found, book not stored: download, store, then the reader gets the location and
        // those same bytes.
        if (!location.isEmpty()) {
            outcome = OpeningOutcome::openReader(location, std::move(downloaded));
        } else if (auto stored = storedBefore ? storedBook(book.bookId) : nullptr) {
            // Without an address from the backend a book stored before still opens, from its own
            // bytes; one downloaded by this opening does not: the lookup's failure is the answer.
            qCDebug(lcReader) << "no document address: opening the stored copy";
            // stored is the entry from storedBooks, read only when the book was stored before this
            // opening.
            vorn::Pending<DocumentBytes::Shared> reading = DocumentBytes::read(stored);
            DocumentBytes::Shared bytes = co_await reading;
            if (ended())
                co_return OpeningOutcome();
            outcome = OpeningOutcome::openReader(QString(), std::move(bytes));
        } else {
            outcome = OpeningOutcome::failure(QStringLiteral("Unexpected response from server"));
        }
        setLoader(false);
        co_return outcome;
    } catch (const std::exception& error) {
        // An exception anywhere in the opening ends here with an empty outcome; self guards the
        // loader because the holder may be gone.
        qCDebug(lcReader).noquote() << QStringLiteral("opening failed: ") + QString::fromUtf8(error.what());
    }
    if (self)
        self->setLoader(false);
    co_return OpeningOutcome();
}

void HomeProvider::setTopKeyWords() {
    // Both bands start folded (true), and forgetUser folds them again.
    topKeyWords = !topKeyWords;
    emit notified();
}

void HomeProvider::setActiveDays() {
    activeDays = !activeDays;
    emit notified();
}

void HomeProvider::forgetUser() {
    // Bumping m_resets first makes every Road taken before this call stop at its next check, even
    // within the same session.
    ++m_resets;
    storedBooks.clear();
    storedSummaries.clear();
    storedProfiles.clear();
    // Drops the holder's reference to the profile box taken by addProfileInfo.
    m_profileBox.reset();
    // The next opening reads the box again instead of trusting the emptied list.
    m_storedBooksLoaded = false;
    _documentAccessRecord.reset();
    // Cleared without setLoader, so the single notified() below covers every change.
    m_loader = false;
    topKeyWords = true;
    activeDays = true;
    Q_EMIT notified();
}
