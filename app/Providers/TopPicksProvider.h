#pragma once

#include "Model/TopPicksModel.h"
#include "Services/Outcome.h"

#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class Providers;
class ResponseCache;

class TopPicksProvider : public QObject {
    Q_OBJECT
public:
    explicit TopPicksProvider(Providers* providers);

    // Absent until the compact loading screen's top-picks request succeeds.
    std::optional<std::vector<Model::TopPicksModel>> _topPicksModel;
    // Plain assignment, without notifying.
    void topPicksModel(std::vector<Model::TopPicksModel> list) { _topPicksModel = std::move(list); }
    // The shared response cache of the top-picks request (tests put another in its place).
    ResponseCache* responseCache;

    // The top picks with the stored key pair (a missing key raises before the request); a list
    // replaces _topPicksModel without notifying.
    QCoro::Task<Outcome<std::vector<Model::TopPicksModel>>> getTopPickBooks();

    // Getters by position in _topPicksModel; an absent list or a position outside it gives the
    // default.
    std::size_t count() const { return _topPicksModel ? _topPicksModel->size() : 0; }
    QString getBookTitle(std::size_t i) const;       // "unknown"
    QString getAuthorName(std::size_t i) const;      // "unknown"
    QString getBookDescription(std::size_t i) const; // "unknown"
    QString getBookSubject(std::size_t i) const;     // "unknown"
    QString publicationType(std::size_t i) const;    // as stored; "article"
    QString getBookId(std::size_t i) const;          // empty
    QString getTotalPages(std::size_t i) const;      // "0"
    QString getBookSize(std::size_t i) const;        // "0.1"
    std::optional<QString> getLink(std::size_t i) const;
    QString getBooksThumbNail(std::size_t i) const; // "assets/images/article.png"
    QString getSample(std::size_t i) const;         // empty

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    const Model::TopPicksModel* at(std::size_t i) const;
};
