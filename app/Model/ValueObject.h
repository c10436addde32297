#pragma once

#include "Model/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Model {

// The five fields every value object reads and writes, in this order.
namespace ValueObjectRules {
void read(const Json& json, std::optional<std::string>& type, std::optional<std::int64_t>& propertyId,
          std::optional<std::string>& propertyLabel, std::optional<bool>& isPublic,
          std::optional<std::string>& value);
Json write(const std::optional<std::string>& type, const std::optional<std::int64_t>& propertyId,
           const std::optional<std::string>& propertyLabel, const std::optional<bool>& isPublic,
           const std::optional<std::string>& value);
} // namespace ValueObjectRules

// One literal of a catalogue property ("dcterms:title" and the like). All eighteen property
// classes share this shape; the tag only names the property key that a record holds the list under.
// Records never change a value object once it is made.
template <class Property> struct ValueObject {
    static constexpr std::string_view propertyKey = Property::key;

    std::optional<std::string> type{};          // "type"
    std::optional<std::int64_t> propertyId{};   // "property_id"
    std::optional<std::string> propertyLabel{}; // "property_label"
    std::optional<bool> isPublic{};             // "is_public"
    std::optional<std::string> value{};         // "@value"

    static ValueObject fromJson(const Json& json) {
        ValueObject result;
        ValueObjectRules::read(json, result.type, result.propertyId, result.propertyLabel, result.isPublic,
                               result.value);
        return result;
    }

    Json toJson() const { return ValueObjectRules::write(type, propertyId, propertyLabel, isPublic, value); }
};

// The property keys of the eighteen value-object classes.
namespace Property {
#define TDL_MODEL_PROPERTY(Name, Key)                                                                        \
    struct Name {                                                                                            \
        static constexpr std::string_view key = Key;                                                         \
    };
TDL_MODEL_PROPERTY(DctermsTitle, "dcterms:title")
TDL_MODEL_PROPERTY(DctermsCreator, "dcterms:creator")
TDL_MODEL_PROPERTY(DctermsDescription, "dcterms:description")
TDL_MODEL_PROPERTY(DctermsSubject, "dcterms:subject")
TDL_MODEL_PROPERTY(BiboNumPages, "bibo:numPages")
TDL_MODEL_PROPERTY(TamselPublicationType, "tamsel:publicationType")
TDL_MODEL_PROPERTY(DctermsType, "dcterms:type")
TDL_MODEL_PROPERTY(DctermsDate, "dcterms:date")
TDL_MODEL_PROPERTY(DctermsFormat, "dcterms:format")
TDL_MODEL_PROPERTY(DctermsLanguage, "dcterms:language")
TDL_MODEL_PROPERTY(DctermsPublisher, "dcterms:publisher")
TDL_MODEL_PROPERTY(DctermsIdentifier, "dcterms:identifier")
TDL_MODEL_PROPERTY(BiboIsbn, "bibo:isbn")
TDL_MODEL_PROPERTY(DownloadSamplePages, "download:samplePages")
TDL_MODEL_PROPERTY(TamselCategory, "tamsel:category")
TDL_MODEL_PROPERTY(RdfValue, "rdf:value")
TDL_MODEL_PROPERTY(CurationCategory, "curation:category")
TDL_MODEL_PROPERTY(OaMotivatedBy, "oa:motivatedBy")
#undef TDL_MODEL_PROPERTY
} // namespace Property

using DctermsTitle = ValueObject<Property::DctermsTitle>;
using DctermsCreator = ValueObject<Property::DctermsCreator>;
using DctermsDescription = ValueObject<Property::DctermsDescription>;
using DctermsSubject = ValueObject<Property::DctermsSubject>;
using BiboNumPages = ValueObject<Property::BiboNumPages>;
using TamselPublicationType = ValueObject<Property::TamselPublicationType>;
using DctermsType = ValueObject<Property::DctermsType>;
using DctermsDate = ValueObject<Property::DctermsDate>;
using DctermsFormat = ValueObject<Property::DctermsFormat>;
using DctermsLanguage = ValueObject<Property::DctermsLanguage>;
using DctermsPublisher = ValueObject<Property::DctermsPublisher>;
using DctermsIdentifier = ValueObject<Property::DctermsIdentifier>;
using BiboIsbn = ValueObject<Property::BiboIsbn>;
using DownloadSamplePages = ValueObject<Property::DownloadSamplePages>;
using TamselCategory = ValueObject<Property::TamselCategory>;
using RdfValue = ValueObject<Property::RdfValue>;
using CurationCategory = ValueObject<Property::CurationCategory>;
using OaMotivatedBy = ValueObject<Property::OaMotivatedBy>;

// The first value of a property: the "@value" of the first value object of its list; nothing
// when the list is absent or empty or its first value object has no "@value".
template <class Property>
std::optional<std::string> firstValue(const std::optional<std::vector<ValueObject<Property>>>& list) {
    if (!list || list->empty()) {
        return std::nullopt;
    }
    return list->front().value;
}

// Reads a property list under the property's own key.
template <class Property>
void readProperty(const Json& json, std::optional<std::vector<ValueObject<Property>>>& list) {
    list = JsonFields::list<ValueObject<Property>>(json, Property::key);
}

// Writes a property list under the property's own key, when present.
template <class Property>
void writeProperty(Json& json, const std::optional<std::vector<ValueObject<Property>>>& list) {
    JsonFields::putList(json, Property::key, list);
}

} // namespace Model
