#pragma once

#include "Model/AnswerParser.h"
#include "Model/DownloadDataModel.h"
#include "Model/GeUserReadingListModel.h"
#include "Model/GetFavoriteItemModel.h"
#include "Model/GetItemCommentModel.h"
#include "Model/GetItemRatingModel.h"
#include "Model/RecommendationModel.h"
#include "Model/SearchItemModel.h"
#include "Model/SelectedReadingListModel.h"
#include "Model/TopPicksModel.h"

#include <cstddef>
#include <string_view>

// Runs every list parser of the model (and the account record's reading-list names) on the same
// bytes and writes back whatever was read. Throws only Model::ModelError; anything else is a fault.
namespace ModelParsers {

template <class T> std::size_t writeAll(const std::vector<T>& records) {
    std::size_t size = 0;
    for (const T& record : records) {
        size += record.toJson().dump().size();
    }
    return size;
}

// Returns how many of the nine readers accepted the text.
inline int runAll(std::string_view text) {
    int accepted = 0;
    const auto attempt = [&](auto&& read) {
        try {
            read();
            ++accepted;
        } catch (const Model::ModelError&) {
        }
    };
    attempt([&] { return writeAll(Model::searchItemModelFromJson(text)); });
    attempt([&] { return writeAll(Model::topPicksModelFromJson(text)); });
    attempt([&] { return writeAll(Model::recommendationsModelFromJson(text)); });
    attempt([&] { return writeAll(Model::downloadDataModelFromJson(text)); });
    attempt([&] { return writeAll(Model::getFavoriteItemModelFromJson(text)); });
    attempt([&] { return writeAll(Model::readingListModelFromJson(text)); });
    attempt([&] { return writeAll(Model::getItemRatingModelFromJson(text)); });
    attempt([&] { return writeAll(Model::getItemCommentModelFromJson(text)); });
    attempt([&] {
        const auto record = Model::GeUserReadingListModel::fromJson(Model::AnswerParser::parse(text));
        std::size_t size = record.toJson().dump().size();
        if (record.oSetting) {
            for (std::size_t i = 0; i < record.oSetting->categoryCount(); ++i) {
                try {
                    size += record.oSetting->categoryName(i).size();
                } catch (const Model::ModelError&) {
                }
            }
        }
        return size;
    });
    return accepted;
}

} // namespace ModelParsers
