#pragma once

#include "Model/DownloadDataModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"
#include "Utils/KeyPair.h"

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class Providers;

class DownloadItemProvider : public QObject {
    Q_OBJECT
public:
    using Entries = std::vector<Model::DownloadDataModel>;

    explicit DownloadItemProvider(Providers* providers);

    Entries downloadItems; // newest first, further pages behind
    std::optional<Entries> searchAllItems;
    std::optional<Entries> searchBookItems;
    std::optional<Entries> searchArticleItems;
    int bookCount = 0;
    int articleCount = 0;
    bool isLoading = false; // while more entries load

    // Reloads the first page of the signed-in user's downloads, then notifies. Raises without a
    // request when no user record is loaded; a failed request leaves the list as it was.
    QCoro::Task<> getDownloadItem();
    // Asks for count entries in all: the next page of 25 (count / 25, 1-based; callers pass the
    // entries held plus 25) is appended, leaving out entries already held.
    QCoro::Task<> getDownloadMoreItems(int count);

    // Called by the downloads request: the first page replaces, later pages append. Neither notifies.
    void setDownloadItem(Entries list);
    void setDownloadMoreItems(Entries list);
    void setLoading(bool loading);

    // Title search ("o:title" only, words split at every blank); no notification.
    void searchInBookShelf(const QString& query);

    // The deletes of the cards, one per list kind. The entry is the download record of deleteId,
    // wherever it stands: the index only says which card asked. Only a delete that the backend
    // takes (200) removes it from the lists, and then also the stored copy of the same book.
    QCoro::Task<> deleteDownloadItem(int index, QString deleteId);
    QCoro::Task<> deleteAllBookDownloadItem(int index, QString deleteId);
    QCoro::Task<> deleteBookDownloadItem(int index, QString deleteId);
    QCoro::Task<> deleteArticleDownloadItem(int index, QString deleteId);
    // Whether a delete of that record runs.
    bool isDeleting(const QString& deleteId) const { return m_deleting.contains(deleteId); }

    // Accessors of one entry of downloadItems. An empty (or absent) list or an index outside it
    // gives the defaults ("1", "0.1", "Unknown", empty texts …), as an entry without the part does.
    QString getTotalPages(int index) const;
    QString getLink(int index) const;
    QString getBookId(int index) const;
    QString getBookSize(int index) const;
    QString getBookDescription(int index) const;
    QString getBooksThumbNail(int index) const;
    QString getDeleteBookId(int index) const;
    // The same of the search results.
    QString searchBookTotalPages(int index) const;
    QString searchBookLink(int index) const;
    QString searchBookBookId(int index) const;
    QString searchBookBookSize(int index) const;
    QString searchBookBookDescription(int index) const;
    QString searchBookBooksThumbNail(int index) const;
    QString searchBookAuthorName(int index) const;
    QString searchBookBookTitle(int index) const;
    QString searchDeleteBookBookId(int index) const;
    QString searchArticleTotalPages(int index) const;
    QString searchArticleLink(int index) const;
    QString searchArticleBookId(int index) const;
    QString searchArticleBookSize(int index) const;
    QString searchArticleBookDescription(int index) const;
    QString searchArticleBooksThumbNail(int index) const;
    QString searchArticleAuthorName(int index) const;
    QString searchArticleBookTitle(int index) const;
    QString searchDeleteArticleBookId(int index) const;
    QString searchAllTotalPages(int index) const;
    QString searchAllLink(int index) const;
    QString searchAllBookId(int index) const;
    QString searchAllBookSize(int index) const;
    QString searchAllBookDescription(int index) const;
    QString searchAllBooksThumbNail(int index) const;
    QString searchAllAuthorName(int index) const;
    QString searchAllBookTitle(int index) const;
    QString searchDeleteAllBookId(int index) const;

    // One page of the downloads request (page counts from 1): page 1 goes to setDownloadItem,
    // later pages to setDownloadMoreItems; nothing changes on a failure.
    QCoro::Task<Outcome<Entries>> getDownloadedItems(KeyPair keys, int page, QString userId);
    // The server-side deletion of a download; posts "Book successfully removed" when the backend
    // takes it, "No Response from Server" when it refuses and the generic failure text when no
    // answer comes.
    QCoro::Task<Outcome<BackendReply>> deleteBookShelfItem(QString downloadId, KeyPair keys);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    QCoro::Task<> loadPage(int page);
    QCoro::Task<> deleteEntry(QString deleteId, std::optional<Entries>* results);
    void count(const Entries& list);

    Providers* m_providers;
    QStringList m_deleting;
};
