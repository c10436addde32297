#pragma once

#include "Model/TopPicksModel.h"
#include "Outcome.h"
#include "Utils/KeyPair.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <vector>

class ResponseCache;

// The top picks of the compact layout, cached for three hours.
class TopPicksService {
public:
    ResponseCache* cache = nullptr;

    QCoro::Task<Outcome<std::vector<Model::TopPicksModel>>> getTopPickBooks(KeyPair keys);
};
