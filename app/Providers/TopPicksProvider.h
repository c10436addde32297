#pragma once

#include "Model/TopPicksModel.h"

#include <optional>
#include <vector>

#include <QObject>

class Providers;

class TopPicksProvider : public QObject {
    Q_OBJECT
public:
    explicit TopPicksProvider(Providers* providers);

    // Absent until the compact loading screen's top-picks request succeeds.
    std::optional<std::vector<Model::TopPicksModel>> _topPicksModel;
    // Plain assignment, without notifying.
    void topPicksModel(std::vector<Model::TopPicksModel> list) { _topPicksModel = std::move(list); }

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
