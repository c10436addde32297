/*
 * Builds the fixed list of sample items that the backend double serves, and renders one item as
 * the backend's JSON-LD item record. The constructor fills twelve items with ids 101 to 112 from a
 * table. addShelf appends generated items, and find looks an item up by id. itemJson is static and
 * depends only on the item and the origin; the origin's text prefixes every address, so the links
 * point at whatever host the double listens on. Media ids are the item id plus 1000, and the file
 * paths come from coverPath and pdfPath.
 */
#include "SampleCatalogue.h"

#include <iterator>

using Json = nlohmann::ordered_json;

namespace {
// One literal property value in the backend's form: a one-element array that carries the
// property's numeric id and label, always marked public.
Json valueObject(int propertyId, const char* label, const QString& value) {
    return Json::array({Json{{"type", "literal"},
                             {"property_id", propertyId},
                             {"property_label", label},
                             {"is_public", true},
                             {"@value", value.toStdString()}}});
}

// The three thumbnail sizes of an item. Only the large one goes through coverPath; the other two
// build their paths here with the same cover-<id>.jpg name.
Json thumbnails(const QString& origin, int id) {
    const std::string base = origin.toStdString();
    return Json{{"large", base + SampleCatalogue::coverPath(id).toStdString()},
                {"medium", base + QStringLiteral("/files/medium/cover-%1.jpg").arg(id).toStdString()},
                {"square", base + QStringLiteral("/files/square/cover-%1.jpg").arg(id).toStdString()}};
}

// A date value typed as an XML Schema dateTime.
Json date(const char* text) {
    return Json{{"@value", text}, {"@type", "http://www.w3.org/2001/XMLSchema#dateTime"}};
}
} // namespace

SampleCatalogue::SampleCatalogue() {
    const struct {
        const char* title;
        const char* creator;
        const char* subject;
        const char* type;
        int pages;
        int year;
        bool topPick;
    } rows[] = {
        {"Foundations of Human Anatomy", "Amina Diallo", "Medicine", "book", 412, 2019, true},
        {"Cell Biology Essentials", "Jonas Weber", "Biology", "book", 288, 2021, true},
        {"Clinical Pharmacology Today", "Fatou Sarr", "Pharmacology", "book", 356, 2020, false},
        {"Introduction to Epidemiology", "Marc Lefebvre", "Public health", "book", 240, 2018, true},
        {"Principles of Biochemistry", "Grace Okafor", "Biochemistry", "book", 520, 2022, false},
        {"Microbiology for Nurses", "Lucie Martin", "Microbiology", "book", 198, 2017, false},
        {"Malaria Vector Control in West Africa", "Ibrahima Ndiaye", "Public health", "article", 14, 2023,
         false},
        {"Antibiotic Resistance Trends", "Sofia Rossi", "Microbiology", "article", 9, 2022, false},
        {"Telemedicine in Rural Clinics", "Kwame Mensah", "Health systems", "article", 12, 2021, false},
        {"Gut Microbiome and Nutrition", "Hanna Svensson", "Nutrition", "article", 18, 2024, false},
        {"Statistics for Life Sciences", "Olivier Dubois", "Statistics", "book", 330, 2016, true},
        {"Neuroscience: A Short Course", "Aisha Bello", "Neuroscience", "book", 276, 2020, false},
    };
    // Ids are handed out in table order from 101, so the twelfth row gets 112.
    int id = 101;
    for (const auto& row : rows) {
        SampleItem item;
        item.id = id++;
        item.title = QString::fromUtf8(row.title);
        item.creator = QString::fromUtf8(row.creator);
        item.subject = QString::fromUtf8(row.subject);
        item.type = QString::fromUtf8(row.type);
        item.pages = row.pages;
        item.year = row.year;
        item.topPick = row.topPick;
        // A file size that differs per item and stays the same from run to run; for example, id
        // 101 gives 250000 + 799819 = 1049819 bytes.
        item.fileSize = 250000 + item.id * 7919;
        // The description is HTML, with the subject lowercased inside the sentence.
        item.description = QStringLiteral("<p>%1 by %2: a %3 on %4 for students of the Tamsel library.</p>")
                               .arg(item.title, item.creator, item.type, item.subject.toLower());
        m_items.append(item);
    }
}

void SampleCatalogue::addShelf(int count) {
    const struct {
        const char* title;
        const char* subject;
        const char* language;
    } topics[] = {
        {"Community Health Workers in Practice", "Public health", "English"},
        {"Clinical Microbiology Casebook", "Microbiology", "English"},
        {"Maternal and Child Health", "Public health", "English"},
        {"Santé publique et prévention", "Santé publique", "French"},
        {"Nutrition and Global Health", "Nutrition", "English"},
        {"Microbiologie médicale : l'essentiel", "Microbiologie", "French"},
        {"Health Data and Biostatistics", "Statistics", "English"},
        {"Soins infirmiers et santé communautaire", "Soins infirmiers", "French"},
        {"Mental Health in Primary Care", "Psychiatry", "English"},
        {"Environmental Health Essentials", "Public health", "English"},
    };
    const char* creators[] = {"Awa Ndiaye",   "Peter Schmidt",  "Élodie Moreau", "Samuel Osei",
                              "Chloé Girard", "Abdoulaye Diop", "Maria Costa",   "Nadia Haddad"};
    // With only the twelve constructor items this is 201. Items already appended after them, by an
    // earlier shelf or by add, raise the first id by their count, so a second shelf continues
    // where the first stopped: after a shelf of 5, the next starts at 206.
    const int firstId = 201 + int(m_items.size()) - 12;
    for (int n = 0; n < count; ++n) {
        // Topics repeat every ten items and creators every eight, so the pairing of topic and
        // creator changes from round to round.
        const auto& topic = topics[n % std::size(topics)];
        SampleItem item;
        item.id = firstId + n;
        // Every third item, starting at n = 1, is an article (n = 1, 4, 7, ...); the rest are
        // books.
        const bool article = n % 3 == 1;
        // Counts rounds through the topic table: n = 0 to 9 give 1, n = 10 to 19 give 2. The same
        // number serves as the volume of a book and as the part or étude of an article.
        const int volume = n / int(std::size(topics)) + 1;
        const bool french = QByteArray(topic.language) == "French";
        item.title =
            QString::fromUtf8(topic.title) +
            (article ? (french ? QStringLiteral(" : étude %1") : QStringLiteral(": a study, part %1"))
                     : QStringLiteral(", volume %1"))
                .arg(volume);
        item.creator = QString::fromUtf8(creators[n % std::size(creators)]);
        item.subject = QString::fromUtf8(topic.subject);
        item.type = article ? QStringLiteral("article") : QStringLiteral("book");
        // Article page counts run from 8 to 27 and book counts from 120 to 519. For example, n = 3
        // is a book with 120 + 111 = 231 pages, and n = 4 is an article with 12.
        item.pages = article ? 8 + n % 20 : 120 + (n * 37) % 400;
        // Years cycle through 2010 to 2024.
        item.year = 2010 + n % 15;
        // The product is taken in qint64; for example, id 201 gives 180000 + 3161931 = 3341931
        // bytes.
        item.fileSize = 180000 + qint64(item.id) * 15731;
        item.language = QString::fromUtf8(topic.language);
        // French topics get a French sentence, with "livre" for a book; other topics use the same
        // English sentence as the constructor.
        item.description =
            french ? QStringLiteral(
                         "<p>%1, par %2 : un %3 sur la %4 pour les étudiants de la bibliothèque Tamsel.</p>")
                         .arg(item.title, item.creator,
                              article ? QStringLiteral("article") : QStringLiteral("livre"),
                              item.subject.toLower())
                   : QStringLiteral("<p>%1 by %2: a %3 on %4 for students of the Tamsel library.</p>")
                         .arg(item.title, item.creator, item.type, item.subject.toLower());
        m_items.append(item);
    }
}

// A linear scan that returns the first item with the id, so when add() has appended a duplicate
// id, the later item is never found. The pointer points into m_items, and appending to the list
// can reallocate it.
const SampleItem* SampleCatalogue::find(int id) const {
    for (const SampleItem& item : m_items)
        if (item.id == id)
            return &item;
    return nullptr;
}

Json SampleCatalogue::itemJson(const SampleItem& item, const QString& origin) {
    const std::string base = origin.toStdString();
    const std::string pdf = base + pdfPath(item.id).toStdString();
    Json json;
    json["@context"] = base + "/api-context";
    json["@id"] = base + "/api/items/" + std::to_string(item.id);
    json["@type"] = "o:Item";
    json["o:id"] = item.id;
    json["o:is_public"] = true;
    json["o:owner"] = Json{{"@id", base + "/api/users/1"}, {"o:id", 1}};
    json["o:resource_class"] = Json{{"@id", base + "/api/resource_classes/40"}, {"o:id", 40}};
    json["o:resource_template"] = nullptr;
    json["o:thumbnail"] = nullptr;
    json["o:title"] = item.title.toStdString();
    json["thumbnail_display_urls"] = thumbnails(origin, item.id);
    json["o:created"] = date("2024-03-11 09:15:00");
    json["o:modified"] = date("2024-03-12 10:00:00");
    // One media reference per item, with the item id plus 1000, e.g. 1101 for item 101.
    json["o:media"] = Json::array(
        {Json{{"@id", base + "/api/media/" + std::to_string(item.id + 1000)}, {"o:id", item.id + 1000}}});
    json["o:item_set"] = Json::array();
    json["o:site"] = Json::array();
    json["dcterms:title"] = valueObject(1, "Title", item.title);
    json["dcterms:description"] = valueObject(4, "Description", item.description);
    // The identifier is the PDF file name that pdfPath also uses, book-<id>.pdf, whatever the
    // item's type.
    json["dcterms:identifier"] = valueObject(10, "Identifier", QStringLiteral("book-%1.pdf").arg(item.id));
    // Any type other than "book" is labelled bibo:Article.
    json["dcterms:type"] = valueObject(8, "Type",
                                       item.type == QLatin1String("book") ? QStringLiteral("bibo:Book")
                                                                          : QStringLiteral("bibo:Article"));
    json["tamsel:publicationType"] = valueObject(202, "Publication type", item.type);
    json["dcterms:language"] = valueObject(12, "Language", item.language);
    json["dcterms:subject"] = valueObject(3, "Subject", item.subject);
    json["bibo:numPages"] = valueObject(106, "number of pages", QString::number(item.pages));
    json["dcterms:creator"] = valueObject(2, "Creator", item.creator);
    json["dcterms:date"] = valueObject(7, "Date", QString::number(item.year));
    json["dcterms:format"] = valueObject(9, "Format", QStringLiteral("%1 pages").arg(item.pages));
    json["o-module-access:stats"] = Json{{"available", 1}};
    // The thumbnail set appears three times: once at the top level and twice here, under two key
    // spellings. The PDF address from pdfPath serves both as the sample and as the original media.
    json["o-module-access:links"] = Json{{"thumbnail_urls", thumbnails(origin, item.id)},
                                         {"o:thumbnail_urls", thumbnails(origin, item.id)},
                                         {"samples", Json{{"original", pdf}}}};
    // The item's generated size is reported for both the original and the main media, with a URL
    // only on the original.
    json["o-module-access:media"] = Json{{"original", Json{{"filesize", item.fileSize}, {"url", pdf}}},
                                         {"main", Json{{"filesize", item.fileSize}}}};
    json["o-module-group:group"] =
        Json::array({Json{{"@id", base + "/api/groups/3"}, {"o:id", 3}, {"o:name", "Tamsel University"}}});
    return json;
}
