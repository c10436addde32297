/*
 * Answers two routes of the backend double: a POST that stores any JSON object sent as a student
 * activity, and a GET that returns a book's summary as Markdown. Both read or change the
 * BackendDouble that each call carries, so a test can inspect the stored activities or preset the
 * summaries before the app asks for them.
 */
#include "ActivityRoutes.h"

#include "BackendJson.h"
#include "BackendRoutes.h"

using namespace BackendJson;
using Call = BackendRoutes::Call;

namespace {

// Appends the whole parsed object to backend.activities without checking its fields; a body that
// parseObject rejects gets 400 and stores nothing.
DoubleAnswer recordActivity(const Call& call) {
    const std::optional<Json> body = parseObject(call.request.body);
    if (!body)
        return DoubleAnswer::json(400, R"({"status":"error"})");
    call.backend.activities.append(*body);
    return DoubleAnswer::json(200, R"({"status":"success","message":"Activity recorded"})");
}

// A summary in the item's language, in the Markdown the backend's generator writes: headings,
// chapter bullets, emphasis, a quotation and a link.
QString generatedSummary(const SampleItem& item) {
    // Only the exact language "French" takes the French text; any other value, empty included,
    // falls to the English one. Placeholders: %1 title, %2 creator, %3 the subject in lower case
    // (used twice in the English text), %4 the item id, so item 12 ends with `ISBN-12`.
    if (item.language == QLatin1String("French"))
        return QStringLiteral(
                   "# Résumé : %1\n\n"
                   "*%2* présente les notions clés de la **%3** avec des exemples tirés du terrain.\n\n"
                   "## Chapitre 1 : Contexte\n\n"
                   "- Les enjeux de santé publique en Afrique de l'Ouest\n"
                   "- Les données disponibles et leurs limites\n\n"
                   "## Chapitre 2 : Méthodes\n\n"
                   "1. Définir la question étudiée\n"
                   "2. Choisir des indicateurs fiables\n"
                   "3. Évaluer les résultats avec les équipes locales\n\n"
                   "### À retenir\n\n"
                   "> La prévention coûte moins cher que le traitement.\n\n"
                   "Pour aller plus loin : [l'OMS](https://www.who.int/fr) et le code `ISBN-%4`.\n")
            .arg(item.title, item.creator, item.subject.toLower(), QString::number(item.id));
    return QStringLiteral("# Summary: %1\n\n"
                          "*%2* introduces the key ideas of **%3** with worked examples from the field.\n\n"
                          "## Chapter 1: Background\n\n"
                          "- Why %3 matters for students\n"
                          "- The evidence available and its limits\n\n"
                          "## Chapter 2: Methods\n\n"
                          "1. Frame the question\n"
                          "2. Choose reliable indicators\n"
                          "3. Review the results with local teams\n\n"
                          "### Key takeaways\n\n"
                          "> Prevention costs less than treatment.\n\n"
                          "Further reading: [the WHO](https://www.who.int) and the code `ISBN-%4`.\n")
        .arg(item.title, item.creator, item.subject.toLower(), QString::number(item.id));
}

DoubleAnswer bookSummary(const Call& call) {
    const SampleItem* item = call.backend.catalogue.find(call.param(QStringLiteral("book")).toInt());
    if (!item)
        return DoubleAnswer::json(404, R"({"status":false,"message":"No such book"})");
    // The text is chosen in three steps: a summary stored for this item id wins, then a non-empty
    // backend.summaryText that applies to every book, and only then the generated one.
    const QString text = call.backend.itemSummaries.contains(item->id)
                             ? call.backend.itemSummaries.value(item->id)
                         : call.backend.summaryText.isEmpty() ? generatedSummary(*item)
                                                              : call.backend.summaryText;
    Json answer{{"status", true}, {"data", {{"summary", text.toStdString()}}}};
    return DoubleAnswer::json(200, dump(answer));
}

} // namespace

// Neither route passes an Access value, unlike the key-pair routes of the other files.
void ActivityRoutes::add(BackendRoutes& routes) {
    routes.add("POST", QStringLiteral("student-activities"), recordActivity);
    routes.add("GET", QStringLiteral("get-book-summary/{book}"), bookSummary);
}
