#pragma once

#include "Model/TopPicksModel.h"
#include "Services/Outcome.h"

#include <optional>
#include <vector>

#include <QObject>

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

    // Forgets what it keeps of the signed-in user (sign-out).
    void forgetUser();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
