#pragma once

#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

// The AI summary of a book, as the backend's JSON answer.
class SummaryService {
public:
    // Throws "Error fetching summary: …" on any failure.
    QCoro::Task<nlohmann::ordered_json> fetchBookSummary(QString bookId);
};
