/*
 * Holds the terms of use as fixed pairs of English and French texts: four opening paragraphs, then
 * fourteen headed sections. It turns them into the strings for the widget's language each time
 * they are asked for. titleText, openingParagraphs and sections convert and pick the texts afresh
 * on every call, so nothing is cached per language. buildText calls all three and joins the result
 * into one HTML string: a title paragraph, then one div that gives the body size and colour to the
 * opening paragraphs and to each section's heading and paragraphs. Every text is HTML-escaped
 * before it is inserted.
 */
#include "TermsOfUseComponents.h"

#include "Components/Styles.h"
#include "l10n/AppLocalizations.h"

namespace {
// Both fields point at string literals, which live for the whole program, so a Text owns nothing
// and can be copied freely. Each entry in the tables below gives both pointers. They are turned
// into QStrings only when picked.
struct Text {
    const char* english;
    const char* french;
};
// The paragraphs keep their table order, and their number varies: most sections have one, some
// have three, and the last has seven.
struct SectionText {
    Text heading;
    std::vector<Text> paragraphs;
};

// A paragraph that reads in English in both languages.
constexpr Text english(const char* text) {
    // Both fields point at the same literal, so pick is handed the same string for both languages.
    return {text, text};
}

// The vector is built on the first call only; C++ guarantees a single initialisation even if first
// calls overlap. Every later call returns a reference to that same vector.
const std::vector<Text>& opening() {
    // Adjacent literals such as "these terms " "and " are joined by the compiler into one literal,
    // so each pair is still one paragraph. The trailing spaces inside the pieces are what keep the
    // words apart.
    static const std::vector<Text> texts = {
        {"Agreement between the user and the Tamsel Digital Library web site",
         "Accord entre l'utilisateur et le site web de Tamsel Digital Library"},
        {"Welcome to the Tamsel Digital Library. The Tamsel Digital Library web site "
         "(www.tamsel-library.example) and application (the \"Site\") are run by Tamsel Learning Ltd. Your "
         "use of the Site means that you accept these terms "
         "and "
         "notices without change. Please keep a copy of them for your reference.",
         "Bienvenue dans Tamsel Digital Library. Le site web (www.tamsel-library.example) et l'application "
         "Tamsel Digital Library (le « Site ») sont exploités par Tamsel Learning Ltd. L'utilisation du Site "
         "vaut acceptation sans modification "
         "des "
         "présentes conditions et mentions. Veuillez en conserver une copie pour référence."},
        {"The Tamsel Digital Library is a digital library site.",
         "Tamsel Digital Library est un site de bibliothèque numérique."},
        {"Ebooks, Audiobooks and Video contents for learning",
         "Livres numériques, livres audio et vidéos pour apprendre"},
    };
    return texts;
}

const std::vector<SectionText>& sectionTexts() {
    // Each entry is a heading pair followed by its paragraph pairs, and the order here is the
    // order on screen. Entries built with english() show the same English text in both languages.
    static const std::vector<SectionText> texts = {
        {{"Privacy", "Confidentialité"},
         {{"Your use of the Site is subject to the privacy policy of Tamsel Learning Ltd., which explains "
           "how we "
           "collect and use information about you.",
           "L'utilisation du Site est soumise à la politique de confidentialité de Tamsel Learning Ltd., qui "
           "explique "
           "comment nous recueillons et utilisons les informations qui vous concernent."}}},
        {{"Electronic Communications", "Communications électroniques"},
         {{"Visiting the Site or sending us e-mails are electronic communications. You consent to receive "
           "communications from us electronically, and agree that they satisfy any requirement that they be "
           "in "
           "writing.",
           "Visiter le Site ou nous envoyer des e-mails constituent des communications électroniques. Vous "
           "acceptez "
           "de recevoir nos communications par voie électronique et convenez qu'elles satisfont à toute "
           "exigence "
           "de forme écrite."}}},
        {{"Your Account", "Votre compte"},
         {{"You are responsible for keeping your account and password confidential and for restricting "
           "access to "
           "your computer, and you accept responsibility for all activities under your account.",
           "Vous êtes responsable de la confidentialité de votre compte et de votre mot de passe ainsi que "
           "de "
           "l'accès à votre ordinateur, et vous assumez la responsabilité de toutes les activités de votre "
           "compte."}}},
        {{"Children Under Thirteen", "Enfants de moins de treize ans"},
         {{"Tamsel Learning Ltd. does not knowingly collect personal information from children under the age "
           "of "
           "thirteen. Children under thirteen may use the Site only with the permission of a parent or "
           "guardian.",
           "Tamsel Learning Ltd. ne recueille pas sciemment de données personnelles d'enfants de moins de "
           "treize "
           "ans. Ils ne peuvent utiliser le Site qu'avec l'autorisation d'un parent ou d'un tuteur."}}},
        {{"Links to Third Party Sites/Third Party Services", "Liens vers des sites tiers/services tiers"},
         {{"The Site may contain links to other web sites and services. They are not under the control of "
           "Tamsel "
           "Learning Ltd., which is not responsible for their contents or their changes.",
           "Le Site peut contenir des liens vers d'autres sites et services. Ils ne sont pas sous le "
           "contrôle de "
           "Tamsel Learning Ltd., qui n'est responsable ni de leur contenu ni de leurs modifications."}}},
        {{"No Unlawful or Prohibited Use/Intellectual Property",
          "Aucune utilisation illégale ou interdite/propriété intellectuelle"},
         {{"You are granted a non-exclusive, non-transferable, revocable licence to use the Site strictly in "
           "accordance with these terms, and you will not use it for any purpose that is unlawful or "
           "prohibited.",
           "Vous recevez une licence non exclusive, non transférable et révocable d'utilisation du Site, "
           "strictement "
           "conforme aux présentes conditions, et vous ne l'utiliserez à aucune fin illégale ou interdite."},
          english("All content of the Site, such as text, graphics, logos, images and software, is the "
                  "property of "
                  "Tamsel Learning Ltd. or its suppliers and is protected by copyright and other laws that "
                  "protect "
                  "intellectual property and proprietary rights."),
          {"You will not modify, publish, transmit, reverse engineer, sell or create derivative works from "
           "any content "
           "of the Site, in whole or in part.",
           "Vous ne modifierez, ne publierez, ne transmettrez, ne décompilerez, ne vendrez ni ne créerez "
           "d'œuvres "
           "dérivées d'aucun contenu du Site, en tout ou en partie."}}},
        {{"Third Party Accounts", "Comptes tiers"},
         {{"You may be able to connect your library account to third-party accounts. By doing so you consent "
           "to the "
           "continuous release of information about you to others in accordance with your privacy settings.",
           "Vous pouvez relier votre compte de bibliothèque à des comptes tiers. Vous consentez alors à la "
           "communication d'informations vous concernant, conformément à vos paramètres de "
           "confidentialité."}}},
        {{"International Users", "Utilisateurs internationaux"},
         {{"The service is controlled, operated and administered by Tamsel Learning Ltd. from its offices. "
           "If you use "
           "it from another location, you are responsible for compliance with all local laws.",
           "Le service est contrôlé, exploité et administré par Tamsel Learning Ltd. depuis ses bureaux. Si "
           "vous "
           "l'utilisez depuis un autre pays, vous êtes responsable du respect des lois locales."}}},
        {{"Indemnification", "Indemnité"},
         {{"You agree to indemnify Tamsel Learning Ltd. and hold it harmless from any claim, damage or cost "
           "arising "
           "from your use of the Site or from your breach of these terms.",
           "Vous acceptez d'indemniser Tamsel Learning Ltd. et de la garantir contre toute réclamation, tout "
           "dommage "
           "ou tout coût résultant de votre utilisation du Site ou d'un manquement aux présentes "
           "conditions."}}},
        {{"Arbitration", "Arbitrage"},
         {{"Any dispute arising from these terms or from the use of the Site shall be settled by binding "
           "arbitration.",
           "Tout litige né des présentes conditions ou de l'utilisation du Site sera réglé par un arbitrage "
           "contraignant."}}},
        {{"Class Action Waiver", "Renonciation au recours collectif"},
         {{"Any arbitration under these terms will take place on an individual basis; class arbitrations and "
           "class "
           "actions are not permitted.",
           "Tout arbitrage au titre des présentes conditions a lieu à titre individuel ; les arbitrages et "
           "recours "
           "collectifs ne sont pas autorisés."}}},
        {{"Liability Disclaimer", "Clause de non-responsabilité"},
         {{"THE INFORMATION, SOFTWARE AND SERVICES OF THE SITE MAY INCLUDE INACCURACIES OR ERRORS. TAMSEL "
           "LEARNING "
           "LTD. MAY MAKE CHANGES TO THE SITE AT ANY TIME.",
           "LES INFORMATIONS, LOGICIELS ET SERVICES DU SITE PEUVENT CONTENIR DES INEXACTITUDES OU DES "
           "ERREURS. "
           "TAMSEL LEARNING LTD. PEUT MODIFIER LE SITE À TOUT MOMENT."},
          {"THE SITE AND ITS CONTENT ARE PROVIDED \"AS IS\" WITHOUT WARRANTY OR CONDITION OF ANY KIND.",
           "LE SITE ET SON CONTENU SONT FOURNIS « EN L'ÉTAT », SANS GARANTIE NI CONDITION D'AUCUNE SORTE."},
          {"IN NO EVENT SHALL TAMSEL LEARNING LTD. BE LIABLE FOR ANY DIRECT, INDIRECT, PUNITIVE, INCIDENTAL "
           "OR "
           "CONSEQUENTIAL DAMAGES ARISING FROM THE USE OF THE SITE.",
           "EN AUCUN CAS TAMSEL LEARNING LTD. NE POURRA ÊTRE TENUE RESPONSABLE DE DOMMAGES DIRECTS, "
           "INDIRECTS, "
           "PUNITIFS, ACCESSOIRES OU CONSÉCUTIFS RÉSULTANT DE L'UTILISATION DU SITE."}}},
        {{"Termination/Access Restriction", "Résiliation/Restriction d'accès"},
         {{"Tamsel Learning Ltd. may end your access to the Site at any time without notice. These terms are "
           "governed by the laws of the country where Tamsel Learning Ltd. has its seat.",
           "Tamsel Learning Ltd. peut mettre fin à votre accès au Site à tout moment sans préavis. Les "
           "présentes "
           "conditions sont régies par les lois du pays du siège de Tamsel Learning Ltd."},
          {"No joint venture, partnership, employment or agency relationship exists between you and Tamsel "
           "Learning "
           "Ltd. as a result of these terms or of your use of the Site.",
           "Aucune coentreprise, association, relation de travail ou de mandat n'existe entre vous et Tamsel "
           "Learning "
           "Ltd. du fait des présentes conditions ou de l'utilisation du Site."},
          {"These terms are the entire agreement between you and Tamsel Learning Ltd. about the Site.",
           "Les présentes conditions constituent l'intégralité de l'accord entre vous et Tamsel Learning "
           "Ltd. "
           "concernant le Site."}}},
        {{"Contact Us", "Contactez-nous"},
         {{"Tamsel Learning Ltd. reserves the right to change these terms at any time; the terms in force "
           "are those "
           "shown in the application.",
           "Tamsel Learning Ltd. se réserve le droit de modifier les présentes conditions à tout moment ; "
           "les "
           "conditions en vigueur sont celles affichées dans l'application."},
          english("We welcome your questions or comments about these Terms of Use:"),
          english("Tamsel Learning Ltd."),
          english("12 Library Lane, Learning Park, Tamsel"),
          english("E-mail: support@tamsel-library.example"),
          english("Telephone: +00 000 000 0000"),
          english("Effective as of January 1, 2026")}},
    };
    // Returned by const reference, so sections() copies only the picked QStrings, never the table.
    return texts;
}

// The French literals hold accented letters and guillemets, so both texts are read as UTF-8 before
// AppLocalizations::pick chooses between them with this widget as context.
QString pick(const QWidget* context, const Text& text) {
    return AppLocalizations::pick(context, QString::fromUtf8(text.english), QString::fromUtf8(text.french));
}
} // namespace

// compact and the factor are passed straight to InfoBody; this class only names itself.
TermsOfUseComponents::TermsOfUseComponents(bool compact, QWidget* parent) : InfoBody(compact, 0.12, parent) {
    setObjectName(QStringLiteral("TermsOfUseComponents"));
}

QString TermsOfUseComponents::titleText() const {
    return AppLocalizations::pick(this, QStringLiteral("Terms of Use"),
                                  QStringLiteral("Conditions d'utilisation"));
}

// One string per opening entry, in table order; all four are always returned.
QStringList TermsOfUseComponents::openingParagraphs() const {
    QStringList list;
    for (const Text& text : opening())
        list << pick(this, text);
    return list;
}

QList<TermsOfUseComponents::Section> TermsOfUseComponents::sections() const {
    QList<Section> list;
    for (const SectionText& section : sectionTexts()) {
        // The heading is picked first, then the paragraphs are appended in table order. The result
        // has one Section per table entry.
        Section s{pick(this, section.heading), {}};
        for (const Text& paragraph : section.paragraphs)
            s.paragraphs << pick(this, paragraph);
        list << s;
    }
    return list;
}

QString TermsOfUseComponents::buildText() const {
    // Both sizes come from InfoBody's headingSize and are rounded to whole pixels for the px units
    // in the style attributes.
    const int title = qRound(headingSize(0.017, 0.063));
    const int body = qRound(headingSize(0.01, 0.048));
    const QString color = textColor().name();
    // After .arg(title) fills %1, the two-string .arg fills %2 with the colour and %3 with the
    // title in a single pass. A % marker inside the title is therefore not replaced again. The
    // title's colour is the theme's body text colour for the current darkness, and its font family
    // matches the theme's body font.
    QString html =
        QStringLiteral("<p style=\"font-family:'Outfit'; font-size:%1px; font-weight:500; color:%2;\">%3</p>")
            .arg(title)
            .arg(Styles::themeData(isDark()).bodyTextColor.name(), titleText().toHtmlEscaped());
    // QColor::name() gives the "#rrggbb" form that the style attribute needs.
    html += QStringLiteral("<div style=\"font-family:'Outfit'; font-size:%1px; color:%2;\">")
                .arg(body)
                .arg(color);
    // toHtmlEscaped turns &, <, > and " into entities, so the quoted "Site" in the opening becomes
    // &quot;Site&quot; and no text can open a tag.
    for (const QString& paragraph : openingParagraphs())
        html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
    for (const Section& section : sections()) {
        // Headings are separate paragraphs at weight 500 and inherit the div's size and colour.
        html += QStringLiteral("<p style=\"font-weight:500;\">%1</p>").arg(section.heading.toHtmlEscaped());
        for (const QString& paragraph : section.paragraphs)
            html += QStringLiteral("<p>%1</p>").arg(paragraph.toHtmlEscaped());
    }
    // Closes the div opened above, which gave every opening and section paragraph the body size
    // and colour.
    html += QStringLiteral("</div>");
    return html;
}
