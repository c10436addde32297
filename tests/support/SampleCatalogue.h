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
};

class SampleCatalogue {
public:
    SampleCatalogue();

    const QList<SampleItem>& items() const { return m_items; }
    const SampleItem* find(int id) const;

    // One item as the backend's "items" resource gives it; addresses on the given origin.
    static nlohmann::ordered_json itemJson(const SampleItem& item, const QString& origin);
    static QString coverPath(int id) { return QStringLiteral("/files/large/cover-%1.jpg").arg(id); }
    static QString pdfPath(int id) { return QStringLiteral("/files/original/book-%1.pdf").arg(id); }

private:
    QList<SampleItem> m_items;
};
