/*
 * Builds favourite records from the values that a catalogue card or a book page shows. Each field
 * becomes a one-element vector of value objects: the card's hold only the value, while the page's
 * are public literals with a property id and a label. Both builders end in recordOf, which puts
 * the single target source under the id that itemNumber parses, or 0 when it does not parse.
 * bytesOfMegabytes and itemNumber are pure parsers, and debugText only serialises a finished
 * record.
 */
#include "FavoriteRecords.h"

#include <cmath>

namespace {
// Sets nothing but the value, so type, property id, label and public flag stay as the value object
// leaves them.
template <class Property> std::vector<Model::ValueObject<Property>> onlyValue(const QString& value) {
    Model::ValueObject<Property> object;
    object.value = value.toStdString();
    return {object};
}

// The callers pass ids 1 to 6, one per property, with an English label; every object is marked
// public.
template <class Property>
std::vector<Model::ValueObject<Property>> literal(std::int64_t propertyId, const char* label,
                                                  const QString& value) {
    Model::ValueObject<Property> object;
    object.type = "literal";
    object.propertyId = propertyId;
    object.propertyLabel = label;
    object.isPublic = true;
    object.value = value.toStdString();
    return {object};
}

// The id is written on both the record and its only target source, so the two always agree, and 0
// is passed through unchanged.
Model::GetFavoriteItemModel recordOf(std::int64_t id, Model::TargetSources target) {
    target.oId = id;
    Model::GetFavoriteItemModel record;
    record.oId = id;
    record.targetSources = std::vector<Model::TargetSources>{std::move(target)};
    return record;
}
} // namespace

std::optional<qint64> FavoriteRecords::itemNumber(const QString& bookId) {
    bool number = false;
    // The trimmed comparison rejects text with spaces around it even when the number reads, so "
    // 42" gives nothing; "0" and "-3" fail the positive check.
    const qint64 id = bookId.toLongLong(&number);
    if (!number || id <= 0 || bookId.trimmed() != bookId)
        return std::nullopt;
    return id;
}

std::int64_t FavoriteRecords::bytesOfMegabytes(const std::optional<QString>& size) {
    bool number = false;
    // An absent size never sets number, so it also lands on 0.1 below. The 1e9 cap keeps megabytes
    // × 1048576 near 1.05e15, far inside int64.
    double megabytes = size ? size->toDouble(&number) : 0.1;
    if (!number || !std::isfinite(megabytes) || megabytes < 0 || megabytes > 1e9)
        megabytes = 0.1;
    // Truncation, not rounding: 0.1 × 1048576 = 104857.6 gives 104857.
    return std::int64_t(std::trunc(megabytes * 1048576));
}

// The card fills only title, creator, description, type and link; subject, page count, thumbnails
// and file size stay unset.
Model::GetFavoriteItemModel FavoriteRecords::forCatalogueCard(const CardValues& card) {
    Model::TargetSources target;
    target.dctermsTitle = onlyValue<Model::Property::DctermsTitle>(card.bookTitle);
    target.dctermsCreator = onlyValue<Model::Property::DctermsCreator>(card.authorName);
    target.dctermsDescription = onlyValue<Model::Property::DctermsDescription>(card.descriptions);
    target.tamselPublicationType = onlyValue<Model::Property::TamselPublicationType>(card.publicationType);
    Model::Original original;
    original.url = card.link.toStdString();
    Model::OModuleAccessMedia media;
    media.original = original;
    target.oModuleAccessMedia = media;
    // An id that is not a positive whole number yields a record with id 0 rather than a failure.
    return recordOf(itemNumber(card.bookId).value_or(0), std::move(target));
}

QString FavoriteRecords::debugText(const Model::GetFavoriteItemModel& record) {
    return QString::fromStdString(record.toJson().dump());
}

Model::GetFavoriteItemModel FavoriteRecords::forBookPage(const PageValues& page) {
    Model::TargetSources target;
    target.dctermsTitle = literal<Model::Property::DctermsTitle>(1, "Title", page.bookTitle);
    target.dctermsCreator = literal<Model::Property::DctermsCreator>(2, "Creator", page.authorName);
    target.dctermsDescription = literal<Model::Property::DctermsDescription>(
        3, "Description", page.descriptions.value_or(QStringLiteral("No description")));
    target.dctermsSubject = literal<Model::Property::DctermsSubject>(
        4, "Subject", page.bookSubjects.value_or(QStringLiteral("Unknown")));
    target.biboNumPages = literal<Model::Property::BiboNumPages>(
        5, "Number of Pages", page.totalPages.value_or(QStringLiteral("2")));
    target.tamselPublicationType = literal<Model::Property::TamselPublicationType>(
        6, "Publication Type", page.publicationType.value_or(QStringLiteral("Book")));
    Model::ThumbnailSet thumbnails;
    // An empty thumbnail falls back to the bundled article image path.
    thumbnails.large =
        page.thumbnail.isEmpty() ? std::string("assets/images/article.png") : page.thumbnail.toStdString();
    Model::OModuleAccessLinks links;
    links.oThumbnailUrls = thumbnails;
    target.oModuleAccessLinks = links;
    Model::Original original;
    // The filesize is in whole bytes, so an absent or unreadable size becomes 104857.
    original.filesize = bytesOfMegabytes(page.bookSize);
    // An absent link leaves the url empty rather than unset.
    original.url = page.link.value_or(QString()).toStdString();
    Model::OModuleAccessMedia media;
    media.original = original;
    target.oModuleAccessMedia = media;
    return recordOf(itemNumber(page.bookId).value_or(0), std::move(target));
}
