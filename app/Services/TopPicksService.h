#pragma once

#include "Model/TopPicksModel.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class ResponseCache;

// The top picks of the compact layout, cached for three hours.
class TopPicksService {
public:
    ResponseCache* cache = nullptr;

    QCoro::Task<std::optional<std::vector<Model::TopPicksModel>>> getTopPickBooks(QObject* context);
};
