/*
 * Builds the rich text of the about body: a heading and six paragraphs, picked in French or
 * English by the widget's interface language, each HTML-escaped and wrapped in a styled paragraph.
 * The InfoBody base calls buildText and supplies the sizes through headingSize and the colour
 * through textColor, so the text follows the base's compact flag and theme. From the third
 * paragraph on, the words before the first colon are set in a heavier weight as the feature's
 * heading.
 */
#include "AboutComponents.h"

#include "l10n/AppLocalizations.h"

namespace {
// Escaping comes before any markup is added, so an apostrophe, an ampersand or a less-than sign in
// the texts is shown as written; the span added later wraps text that is already escaped.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}
} // namespace

AboutComponents::AboutComponents(bool compact, QWidget* parent)
    : InfoBody(compact, compact ? 0.5 : 0.12, parent) {
    setObjectName(QStringLiteral("AboutComponents"));
}

QString AboutComponents::headingText() const {
    return AppLocalizations::pick(this, QStringLiteral("About"), QStringLiteral("À propos"));
}

// Both lists hold six entries in the same order, and buildText depends on that order: entry 0 is
// the introduction and entry 1 the lead-in, and neither gets a heavier heading.
QStringList AboutComponents::paragraphs() const {
    if (AppLocalizations::isFrench(this)) {
        return {
            QStringLiteral(
                "Tamsel Digital Library est la bibliothèque numérique de votre établissement : des "
                "milliers de livres et d'articles scientifiques, techniques et littéraires, réunis en "
                "un seul endroit et accessibles à tout moment. Elle est exploitée par Tamsel Learning Ltd. "
                "(www.tamsel-library.example), que vous pouvez joindre à l'adresse "
                "support@tamsel-library.example."),
            QStringLiteral("Les fonctionnalités de Tamsel Digital Library comprennent :"),
            QStringLiteral(
                "Accès direct au texte intégral : ouvrez chaque livre et chaque article dans le lecteur "
                "intégré, sans autre logiciel."),
            QStringLiteral(
                "Recherche sophistiquée : trouvez un titre, un auteur ou un sujet dans tout le catalogue "
                "et filtrez les résultats par livres ou par articles."),
            QStringLiteral(
                "Interface intuitive : des étagères claires, des favoris, des listes de lecture et un thème "
                "clair ou sombre selon vos préférences."),
            QStringLiteral(
                "Accès hors ligne : téléchargez vos livres dans votre bibliothèque et lisez-les même sans "
                "connexion internet."),
        };
    }
    return {
        QStringLiteral(
            "Tamsel Digital Library is your institution's digital library: thousands of scientific, "
            "technical and literary books and articles, gathered in one place and available at any time. "
            "It is run by Tamsel Learning Ltd. (www.tamsel-library.example), whom you can reach at "
            "support@tamsel-library.example."),
        QStringLiteral("Features of the Tamsel Digital Library include:"),
        QStringLiteral(
            "Direct Access to Full Text: open every book and article in the built-in reader, without any "
            "other software."),
        QStringLiteral(
            "Sophisticated Search: find a title, an author or a subject across the whole catalogue and "
            "narrow the results to books or articles."),
        QStringLiteral(
            "Intuitive Interface: clear shelves, favourites, reading lists and a light or dark theme, as "
            "you prefer."),
        QStringLiteral(
            "Offline Access: download books to your bookshelf and keep reading them without an internet "
            "connection."),
    };
}

QString AboutComponents::buildText() const {
    // Each size comes from the base's headingSize with its own pair of fractions; qRound turns it
    // into whole pixels for the style.
    const qreal heading = headingSize(0.017, 0.07);
    const qreal paragraph = headingSize(0.01, 0.048);
    QString html = QStringLiteral("<div style=\"color:%1;\">").arg(textColor().name());
    html += QStringLiteral("<p style=\"font-family:'Outfit'; font-size:%1px; font-weight:600;\">%2</p>")
                .arg(qRound(heading))
                .arg(escaped(headingText()));
    const QStringList texts = paragraphs();
    for (int i = 0; i < texts.size(); ++i) {
        // The French texts put a space before the colon, so " :" is searched for first and the cut
        // falls before that space; the English texts have no such space, so the cut falls on the
        // colon itself.
        QString body = escaped(texts[i]);
        // After the introduction and the lead-in, each paragraph is a feature: its heading, a colon
        // and one sentence. The introduction may hold a colon too, but has no heading.
        const int colon = body.indexOf(QLatin1String(" :")) >= 0 ? body.indexOf(QLatin1String(" :"))
                                                                 : body.indexOf(QLatin1Char(':'));
        // colon > 0 needs words before the colon, and colon < size - 2 needs at least two
        // characters after it. For example, "Offline Access: download…" has its colon at 14, so
        // "Offline Access" is set in weight 500 and ": download…" follows in the normal weight.
        if (i >= 2 && colon > 0 && colon < body.size() - 2)
            body = QStringLiteral("<span style=\"font-weight:500;\">%1</span>%2")
                       .arg(body.left(colon), body.mid(colon));
        html += QStringLiteral("<p style=\"font-family:'Outfit'; font-size:%1px;\">%2</p>")
                    .arg(qRound(paragraph))
                    .arg(body);
    }
    // The outer div closes after the last paragraph, so its colour covers every paragraph.
    html += QStringLiteral("</div>");
    return html;
}
