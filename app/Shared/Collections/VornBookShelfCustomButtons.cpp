/*
 * Fills the filter row of the offline bookshelf. The label list is French or English depending on
 * the system locale, and the shown text comes from the application's localisations. The summary
 * label in either language is marked special. A click hands the label to the home state.
 */
#include "VornBookShelfCustomButtons.h"

#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "l10n/AppLocalizations.h"
#include "l10n/L10n.h"

#include <QLocale>

namespace {
// Null when the widget has no providers, and a click then changes nothing.
HomeProvider* home(QWidget* row) {
    Providers* providers = Providers::of(row);
    return providers ? providers->get<HomeProvider>() : nullptr;
}

// Compact sizing sets the font at 1.5% of the window height instead of 1.8% and lets the width
// drive the size.
FilterButtonRow::Look offlineLook(bool compactSizing) {
    FilterButtonRow::Look look;
    look.minWidth = 100;
    look.maxWidth = 120;
    look.fontOfWindowHeight = compactSizing ? 0.015 : 0.018;
    look.fontFromWidth = compactSizing;
    look.elide = true;
    return look;
}
} // namespace

VornBookShelfCustomButtons::VornBookShelfCustomButtons(bool compactSizing, QWidget* parent)
    : FilterButtonRow(
          offlineLook(compactSizing),
          [this](const QString& label) {
              if (HomeProvider* h = home(this))
                  h->setSelectVornBookshelfValue(label);
          },
          parent) {}

QString VornBookShelfCustomButtons::fullSystemLocale() {
    const QStringList preferred = L10n::preferredLanguages();
    QString tag = preferred.isEmpty() ? QLocale::system().name() : preferred.first();
    // Drops an encoding suffix and writes underscores, so "fr-CA.UTF-8" becomes "fr_CA".
    tag = tag.section(QLatin1Char('.'), 0, 0).replace(QLatin1Char('-'), QLatin1Char('_'));
    const QLocale locale(tag);
    // The language code comes first, followed by every further part of the tag. So "fr_CA" gives
    // "fr_CA" and a bare "fr" gives "fr".
    QStringList parts{QLocale::languageToCode(locale.language())};
    if (tag.contains(QLatin1Char('_'))) {
        // Script and country only where the tag names them.
        for (const QString& part : tag.split(QLatin1Char('_')).mid(1))
            parts << part;
    }
    return parts.join(QLatin1Char('_'));
}

QStringList VornBookShelfCustomButtons::currentLabels() const {
    // Only an exact "fr" picks the French labels, so "fr_CA" keeps the English ones.
    if (fullSystemLocale() == QLatin1String("fr"))
        return {QStringLiteral("Livre"), QStringLiteral("Article"), QStringLiteral("Toute"),
                QString::fromUtf8("Résumé")};
    return {QStringLiteral("Book"), QStringLiteral("Article"), QStringLiteral("All"),
            QStringLiteral("Summary")};
}

// Only these three labels are localised; "Article" and any other label show unchanged.
QString VornBookShelfCustomButtons::textOf(const QString& label) const {
    if (label == QLatin1String("Book"))
        return AppLocalizations::pick(this, label, QStringLiteral("Livres"));
    if (label == QLatin1String("All"))
        return AppLocalizations::pick(this, label, QStringLiteral("Tous"));
    if (label == QLatin1String("Summary"))
        return AppLocalizations::pick(this, label, QString::fromUtf8("Résumé"));
    return label;
}

// Both spellings count, because currentLabels may return either language's list.
bool VornBookShelfCustomButtons::isSpecial(const QString& label) const {
    return label == QLatin1String("Summary") || label == QString::fromUtf8("Résumé");
}
