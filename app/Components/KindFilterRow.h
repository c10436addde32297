#pragma once

#include "FilterButtonRow.h"

// The Book, Article and All buttons of the bookshelf and favourites tabs: French labels ("Livre",
// "Article", "Toute") when the system's language is French, whatever the application's; each
// button the given fraction of the window's width, its label in Murecho at 1.5 % of the window's
// height; back to All after the first frame and whenever the window changes.
class KindFilterRow : public FilterButtonRow {
    Q_OBJECT
public:
    // trailingOfWindowWidth: the room left after the row (0: whatever is left).
    KindFilterRow(qreal buttonWidthOfWindow, qreal gapOfWindowWidth, qreal trailingOfWindowWidth,
                  std::function<void(const QString&)> onChosen, QWidget* parent = nullptr);

protected:
    QStringList currentLabels() const override;
};
