#pragma once

#include "Model/Stored/BookInfo.h"
#include "Model/Stored/ProfileInfoModel.h"
#include "Model/Stored/SummaryInfo.h"

#include <memory>
#include <vector>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class Providers;

class HomeProvider : public QObject {
    Q_OBJECT
public:
    explicit HomeProvider(Providers* providers);

    // The records of the boxes "bookshelfDatabase", "tamsel_summaries" and "profileDatabase" in
    // key order, as last reloaded. A reload replaces a list; the sign-out leaves them as they are.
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
    // missing) when the box is empty or holds another user's profile. The box stays open. Raises
    // when the box cannot be opened or written.
    QCoro::Task<> addProfileInfo();
    // Replaces storedProfiles (no notification) and lets go of the profile box.
    QCoro::Task<> fetchProfileInformation();
    // Deletes the stored book of that catalogue id from the box and from storedBooks, and
    // notifies; a book that is not stored changes nothing. Store errors pass to the caller.
    QCoro::Task<> deleteBookFromVorn(QString bookId);
    // As for books, with the summary's id.
    QCoro::Task<> deleteSummaryFromVorn(QString summaryId);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    Providers* m_providers;
    std::shared_ptr<void> m_profileBox; // the lease that keeps "profileDatabase" open
};
