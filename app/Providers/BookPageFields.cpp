/*
 * Turns the values a book page was opened with into what the page stores: the id every action
 * uses, a favourite record and a summary record. Both records take their id from effectiveItemId.
 * Each record fills absent values with its own defaults, and the two sets of defaults differ.
 */
#include "BookPageFields.h"

#include "FavoriteRecords.h"
#include "Utils/TextUtils.h"

namespace {
// A null QString becomes no value, while an empty but non-null one is kept: QString() gives
// nullopt, and QString("") gives an empty value.
std::optional<QString> given(const QString& value) {
    return value.isNull() ? std::nullopt : std::optional<QString>(value);
}
} // namespace

QString BookPageFields::effectiveItemId() const {
    // An empty itemId falls back just as an absent one does. With bookId "42", itemId "" gives
    // "42" and itemId "7" gives "7".
    return itemId && !itemId->isEmpty() ? *itemId : bookId;
}

bool BookPageFields::hasItemNumber() const {
    return FavoriteRecords::itemNumber(effectiveItemId()).has_value();
}

Model::GetFavoriteItemModel BookPageFields::favouriteRecord() const {
    FavoriteRecords::PageValues values;
    values.bookId = effectiveItemId();
    // Only a null title or author becomes "Unknown"; an empty non-null one is passed on empty.
    values.bookTitle = bookTitle.isNull() ? QStringLiteral("Unknown") : bookTitle;
    values.authorName = authorName.isNull() ? QStringLiteral("Unknown") : authorName;
    values.thumbnail = thumbnail;
    values.totalPages = given(totalPages);
    values.descriptions = given(descriptions);
    values.bookSubjects = given(bookSubjects);
    values.publicationType = publicationType;
    values.bookSize = given(bookSize);
    values.link = link;
    return FavoriteRecords::forBookPage(values);
}

std::shared_ptr<SummaryInfo> BookPageFields::summaryRecord(const QString& summary) const {
    auto record = std::make_shared<SummaryInfo>();
    record->id = effectiveItemId().toStdString();
    // Unlike favouriteRecord, the title and description are run through TextUtils::cleanText here.
    record->title = TextUtils::cleanText(bookTitle).toStdString();
    record->author = authorName.toStdString();
    record->thumbnail = thumbnail.toStdString();
    record->description =
        TextUtils::cleanText(descriptions.isNull() ? QStringLiteral("No description") : descriptions)
            .toStdString();
    // Each null field gets this record's own default: size "0.0", pages "0", subject "Unknown",
    // type "Book". An absent link becomes an empty string.
    record->size = (bookSize.isNull() ? QStringLiteral("0.0") : bookSize).toStdString();
    record->totalPages = (totalPages.isNull() ? QStringLiteral("0") : totalPages).toStdString();
    record->link = link.value_or(QString()).toStdString();
    record->subject = (bookSubjects.isNull() ? QStringLiteral("Unknown") : bookSubjects).toStdString();
    record->publicationType = publicationType.value_or(QStringLiteral("Book")).toStdString();
    record->summary = summary.toStdString();
    return record;
}
