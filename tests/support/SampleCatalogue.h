#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

// The sample catalogue that the backend double serves: a dozen books and articles in the JSON-LD
// form of the catalogue backend.
struct SampleItem {
    int id = 0;
    QString title;
    QString creator;
    QString subject;
    QString description;
    QString type; // "book" or "article"
    int pages = 0;
    int year = 0;
    qint64 fileSize = 0;
    bool topPick = false;
    QString language = QStringLiteral("English"); // "English" or "French"
};

class SampleCatalogue {
public:
    SampleCatalogue();

    const QList<SampleItem>& items() const { return m_items; }
    const SampleItem* find(int id) const;

    // Adds a shelf of `count` more books and articles (ids from 201), English and French, so that
    // a search for a common word ("health", "santé", "microbiology") fills several pages with both
    // types. The dozen items of the constructor stay first and unchanged.
    void addShelf(int count);
    // Adds one item as it is (demo-backend's hostile samples).
    void add(const SampleItem& item) { m_items.append(item); }

    // One item as the backend's "items" resource gives it; addresses on the given origin.
    static nlohmann::ordered_json itemJson(const SampleItem& item, const QString& origin);
    static QString coverPath(int id) { return QStringLiteral("/files/large/cover-%1.jpg").arg(id); }
    static QString pdfPath(int id) { return QStringLiteral("/files/original/book-%1.pdf").arg(id); }

private:
    QList<SampleItem> m_items;
};
