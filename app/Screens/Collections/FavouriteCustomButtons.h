#pragma once

#include "Components/FilterButtonRow.h"

// The compact favourites' Book / Article / All buttons ("Livre", "Article", "Toute" when the
// operating system's language is French): a choice goes to HomeProvider as the favourites label.
// The row starts on the third button and, unlike the other rows, leaves the stored label alone
// when it is first shown.
class FavouriteCustomButtons : public FilterButtonRow {
    Q_OBJECT
public:
    explicit FavouriteCustomButtons(QWidget* parent = nullptr);

protected:
    QStringList currentLabels() const override;
    void showEvent(QShowEvent* event) override;
};
