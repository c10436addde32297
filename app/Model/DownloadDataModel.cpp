/*
 * Reads and writes one download record and decodes the downloads answer into a list of them.
 * fromJson reads scalars and nested parts in turn, and the three dates share the OCreated reader.
 * toJson writes the same keys in the same order, scalars as null when absent and parts or lists
 * only when present. downloadDataModelFromJson hands the whole text to AnswerParser::parseList, so
 * one malformed entry fails the whole answer.
 */
#include "Model/DownloadDataModel.h"

#include "Model/AnswerParser.h"

namespace Model {

DownloadDataModel DownloadDataModel::fromJson(const Json& json) {
    using namespace JsonFields;
    requireObject(json);
    DownloadDataModel result;
    result.context = text(json, "@context");
    result.id = text(json, "@id");
    result.type = text(json, "@type");
    result.oId = integer(json, "o:id");
    result.oStatus = text(json, "o:status");
    result.oResource = part<OResource>(json, "o:resource");
    result.oOwner = part<OOwner>(json, "o:owner");
    result.oModuleAccessExpire = part<OCreated>(json, "o-module-access:expire");
    result.oModuleAccessLog = list<OModuleAccessLog>(json, "o-module-access:log");
    result.oCreated = part<OCreated>(json, "o:created");
    result.oModified = part<OCreated>(json, "o:modified");
    return result;
}

Json DownloadDataModel::toJson() const {
    using namespace JsonFields;
    Json json = newObject(11);
    put(json, "@context", context);
    put(json, "@id", id);
    put(json, "@type", type);
    put(json, "o:id", oId);
    put(json, "o:status", oStatus);
    putPart(json, "o:resource", oResource);
    putPart(json, "o:owner", oOwner);
    putPart(json, "o-module-access:expire", oModuleAccessExpire);
    putList(json, "o-module-access:log", oModuleAccessLog);
    putPart(json, "o:created", oCreated);
    putPart(json, "o:modified", oModified);
    return json;
}

std::vector<DownloadDataModel> downloadDataModelFromJson(std::string_view text) {
    return AnswerParser::parseList<DownloadDataModel>(text);
}

} // namespace Model
