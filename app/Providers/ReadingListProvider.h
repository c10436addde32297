#pragma once

#include "Model/GeUserReadingListModel.h"
#include "Model/SelectedReadingListModel.h"
#include "Services/BackendReply.h"
#include "Services/Outcome.h"
#include "Utils/KeyPair.h"

#include <cstdint>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class Providers;

class ReadingListProvider : public QObject {
    Q_OBJECT
public:
    explicit ReadingListProvider(Providers* providers);

    // Written by the reading-list requests without notifying.
    std::optional<Model::GeUserReadingListModel> _geUserReadingListModel;
    std::optional<std::vector<Model::SelectedReadingListModel>> selectedReadingList;

    // Set while any operation runs (a count of them: the first to end leaves it set for the others).
    bool loading() const { return m_running > 0; }
    // true starts, false ends one operation; notifies.
    void setLoader(bool running);

    // Reloads the list names. Raises when the stored key pair is missing.
    QCoro::Task<> getReadingListData();
    // Creates the list with one entry per item; the names are reloaded. "Added successfully" only
    // when the backend took it, the generic failure text when it refused or did not answer;
    // answers whether it took it.
    QCoro::Task<bool> createReadingList(std::vector<std::int64_t> itemIds, QString title);
    // Adds one item to an existing list; the same toast rule.
    QCoro::Task<bool> addToReadingList(std::int64_t itemId, QString title);
    // Whether the named list already holds the item: one of its entries names it. Asks the
    // backend and keeps nothing; nothing when the entries cannot be read (no signed-in user, a
    // refused or failed request).
    QCoro::Task<std::optional<bool>> listHoldsItem(std::int64_t itemId, QString title);
    // Loads the entries of one list into selectedReadingList.
    QCoro::Task<> readingListComponentData(QString title);
    // Deletes the list on the backend and reloads the names; answers whether the backend took it.
    QCoro::Task<bool> readingListComponentDelete(QString bookText);

    int titlesListLength() const;
    QString getTitlesList(int index) const;
    int selectedReadingListLength() const;

    // Entry getters: the first catalogue item of entry i, with their defaults.
    QString getBookId(int index) const;
    QString getAuthorName(int index) const;
    QString getBookDescription(int index) const;
    QString getBookSubject(int index) const;
    QString getTotalPages(int index) const;
    QString getBookSize(int index) const;
    QString getLink(int index) const;
    // The first catalogue item of entry i, when it has one.
    const Model::TargetSources* entryItem(int index) const;
    // The books the list shows: every catalogue item of every entry, in order (an entry may name
    // several); an entry without one keeps a null place.
    std::vector<const Model::TargetSources*> selectedReadingListItems() const;
    // The entry getters' texts for one catalogue item (null: their defaults).
    static QString bookIdOf(const Model::TargetSources* item);
    static QString authorNameOf(const Model::TargetSources* item);
    static QString bookDescriptionOf(const Model::TargetSources* item);
    static QString bookSubjectOf(const Model::TargetSources* item);
    static QString totalPagesOf(const Model::TargetSources* item);
    static QString bookSizeOf(const Model::TargetSources* item);
    static QString linkOf(const Model::TargetSources* item);

    // The requests, with their notices.
    QCoro::Task<Outcome<Model::GeUserReadingListModel>> getUserReadingList(KeyPair keys);
    QCoro::Task<Outcome<std::vector<Model::SelectedReadingListModel>>>
    getSelectedReadingList(QString title, KeyPair keys, QString ownerId);
    QCoro::Task<Outcome<BackendReply>> deleteReadingListData(QString title, QString userId);
    QCoro::Task<Outcome<BackendReply>> sendReadingList(std::vector<nlohmann::ordered_json> targets,
                                                       KeyPair keys, QString title);

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    QCoro::Task<bool> post(std::vector<std::int64_t> itemIds, QString title, bool reloadNames);

    int m_running = 0;
};
