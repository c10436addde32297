#pragma once

#include "Model/JsonFields.h"
#include "Model/OCreated.h"
#include "Model/OModuleAccessLog.h"
#include "Model/OResource.h"
#include "Model/ResourceReference.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Model {

// One entry of the user's downloads list.
struct DownloadDataModel {
    std::optional<std::string> context{};                            // "@context"
    std::optional<std::string> id{};                                 // "@id"
    std::optional<std::string> type{};                               // "@type"
    std::optional<std::int64_t> oId{};                               // "o:id"
    std::optional<std::string> oStatus{};                            // "o:status"
    std::optional<OResource> oResource{};                            // "o:resource"
    std::optional<OOwner> oOwner{};                                  // "o:owner"
    std::optional<OCreated> oModuleAccessExpire{};                   // "o-module-access:expire"
    std::optional<std::vector<OModuleAccessLog>> oModuleAccessLog{}; // "o-module-access:log"
    std::optional<OCreated> oCreated{};                              // "o:created"
    std::optional<OCreated> oModified{};                             // "o:modified"

    static DownloadDataModel fromJson(const Json& json);
    Json toJson() const;
};

// The downloads answer: a JSON array of download records.
std::vector<DownloadDataModel> downloadDataModelFromJson(std::string_view text);

} // namespace Model
