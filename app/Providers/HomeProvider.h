#pragma once

#include "BookOpening.h"
#include "Model/DocumentAccessRecord.h"
#include "Model/Stored/BookInfo.h"
#include "Model/Stored/DocumentBytes.h"
#include "Model/Stored/ProfileInfoModel.h"
#include "Model/Stored/SummaryInfo.h"
#include "OpeningOutcome.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

class Providers;

class HomeProvider : public QObject {
    Q_OBJECT
public:
    explicit HomeProvider(Providers* providers);

    // Set while a book opens; the book page shows a spinner instead of its Download button.
    bool loader() const { return m_loader; }
    void setLoader(bool value);

    // The label of the chosen home filter button: "Book", "Article", "All" or their French twins.
    QString selectUserFilterValue = QStringLiteral("All");
    void setSelectUserFilterValue(const QString& label);
    // The home filter as a type word: "book", "article" or "all".
    QString currentHomeChoice() const { return choiceOf(selectUserFilterValue); }
    // "Book" and "Livre" give "book", "Article" gives "article", any other label "all".
    static QString choiceOf(const QString& label);
    // Whether a publication type passes a choice: always for "all", else when the type,
    // lower-cased, contains the choice.
    static bool typeMatches(const QString& publicationType, const QString& choice);

    // The records of the boxes "bookshelfDatabase", "tamsel_summaries" and "profileDatabase" in
    // key order, as last reloaded. A reload replaces a list; the sign-out empties them with the
    // boxes, so that the next user of the run finds nothing of the one who left.
    std::vector<std::shared_ptr<const BookInfo>> storedBooks;
    std::vector<std::shared_ptr<const SummaryInfo>> storedSummaries;
    std::vector<std::shared_ptr<const ProfileInfoModel>> storedProfiles;

    // The labels of the filter rows (offline bookshelf, favourites, bookshelf), as shown.
    QString selectVornBookshelfValue = QStringLiteral("All");
    QString selectFavFilterValue = QStringLiteral("All");
    QString selectBookshelfValue = QStringLiteral("All");

    void setSelectVornBookshelfValue(const QString& label);
    // "book", "article", "summary" or "all".
    QString currentVornBookshelfChoice() const;
    void setSelectFavFilterValue(const QString& label);
    // "book", "article" or "all".
    QString currentFavChoice() const;
    void setSelectBookshelfValue(const QString& label);
    // "book", "article" or "all".
    QString currentBookshelfChoice() const;

    // Stores the book unless the box holds one with its id, then reloads storedBooks. Store
    // errors pass to the caller (without a reload).
    QCoro::Task<> addSingleItemDatabase(std::shared_ptr<const BookInfo> book);
    // Replaces storedBooks with the box's records and notifies; an error leaves the list.
    QCoro::Task<> fetchDataBaseItems();
    // As for books, with the box "tamsel_summaries".
    QCoro::Task<> addSingleSummaryDatabase(std::shared_ptr<const SummaryInfo> summary);
    // Replaces storedSummaries and notifies; a failed read keeps the old list (and still notifies).
    QCoro::Task<> fetchSummaryDatabaseItems();
    // Keeps the signed-in user for the offline profile: opens the box "profileDatabase" and stores
    // a profile record made from the user record (name "unknown" and e-mail "not found" when
    // missing) when the box is empty or holds another user's profile (a missing user record keeps
    // what is stored). The box stays open. Raises when the box cannot be opened or written.
    QCoro::Task<> addProfileInfo();
    // Replaces storedProfiles (no notification) and lets go of the profile box.
    QCoro::Task<> fetchProfileInformation();
    // Deletes the stored book of that catalogue id from the box and from storedBooks, and
    // notifies; a book that is not stored changes nothing. Store errors pass to the caller.
    QCoro::Task<> deleteBookFromVorn(QString bookId);
    // As for books, with the summary's id.
    QCoro::Task<> deleteSummaryFromVorn(QString summaryId);

    // Opens a book in the reader. Online: looks up the document's access record, downloads and
    // stores the document unless it is stored already (a download that is not a PDF is not
    // stored), reloads the server bookshelf (not awaited) and answers the reader on the lookup's
    // location; a book whose lookup gave no location opens from its stored bytes when it was
    // stored before this opening, otherwise the answer is the failure "Unexpected response from
    // server". Offline: the reader on the book's offlineFilePath. The loader flag is set meanwhile;
    // the toasts on the way go out through the notice channel. Never throws.
    QCoro::Task<OpeningOutcome> routToPdf(BookOpening book);
    // True when the backend returned an access record (then kept for bookDownloadLocation).
    QCoro::Task<bool> lookUpDocumentAccess(QString fileLink);
    // The document's bytes (status 200), or nothing.
    QCoro::Task<std::optional<std::vector<std::uint8_t>>> downloadItemFromInternet(QString fileLink);
    // The location of the last access record of the run, when it had one.
    std::optional<QString> bookDownloadLocation() const;

    // The name the access lookup asks for: ".asp" read as ".pdf", the part after the last
    // "original/" (the whole link without one), without ".pdf".
    static QString documentName(const QString& fileLink);

    // Folding of the statistics view's bands: the keywords and the most active days (true: folded).
    bool topKeyWords = true;
    bool activeDays = true;
    // Flip the flag and notify.
    void setTopKeyWords();
    void setActiveDays();
    // The kind of the statistics' popular list.
    QString currentPopularBookChoice() const { return QStringLiteral("book"); }

    // Forgets the signed-in user's stored lists, profile and last access record (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    // Taken when an operation starts: after each of its awaits it goes on only while the holder
    // exists, the session it started in is the current one and the holder has not forgotten the
    // user meanwhile, so that nothing is stored or listed for a user who left, and nothing touches
    // a holder gone with its frame.
    class Road {
    public:
        explicit Road(HomeProvider* owner);
        bool goesOn() const;

    private:
        QPointer<HomeProvider> m_owner;
        quint64 m_session;
        std::uint64_t m_resets;
    };

    std::shared_ptr<const BookInfo> storedBook(const QString& bookId) const;
    QCoro::Task<> refreshBookshelf();

    Providers* m_providers;
    bool m_loader = false;
    bool m_storedBooksLoaded = false;
    // Counts the holder's resets (the sign-out's last step).
    std::uint64_t m_resets = 0;
    std::optional<Model::DocumentAccessRecord> _documentAccessRecord;
    std::shared_ptr<void> m_profileBox; // the lease that keeps "profileDatabase" open
};
