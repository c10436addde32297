#pragma once

#include "Components/FilterButtonRow.h"

// The offline bookshelf's Book, Article, All and Summary buttons, in
// French ("Livre", "Article", "Toute", "Résumé") on a system whose whole locale is "fr"; the
// buttons' texts follow the application's localisation. The compact-sizing flag takes the text
// size from the window's width.
class VornBookShelfCustomButtons : public FilterButtonRow {
    Q_OBJECT
public:
    explicit VornBookShelfCustomButtons(bool compactSizing, QWidget* parent = nullptr);
    // The system's locale written out in full (language, script, country joined by "_").
    static QString fullSystemLocale();

protected:
    QStringList currentLabels() const override;
    QString textOf(const QString& label) const override;
    bool isSpecial(const QString& label) const override;
};
