#pragma once

#include "Components/FilterButtonRow.h"

// The compact home's Book / Article / All buttons ("Livre", "Article", "Toute" when the operating
// system's language is French): a choice goes to HomeProvider as its label. The row starts on the
// third button.
class HomeCustomButtons : public FilterButtonRow {
    Q_OBJECT
public:
    explicit HomeCustomButtons(QWidget* parent = nullptr);

protected:
    QStringList currentLabels() const override;
};
