/*
 * Builds the last cell of a compact result list: a centred spinner while loading, otherwise a
 * centred accent button with the localised "Load more" text that runs onTap.
 */
#include "LoadMoreCell.h"

#include "Components/CustomButton.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/Styles.h"
#include "l10n/HomeTexts.h"
#include "l10n/PickedTexts.h"

#include <QVBoxLayout>

LoadMoreCell::LoadMoreCell(bool loading, std::function<void()> onTap, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadMore"));
    auto* column = new QVBoxLayout(this);
    if (loading) {
        column->addWidget(new CustomProgressIndicator(this), 0, Qt::AlignCenter);
        // The loading cell gets no button, so onTap is dropped and nothing can be tapped until the
        // cell is built again.
        return;
    }
    // The text follows the localisation of the list it ends.
    auto* button = new CustomButton(QColor(Styles::accent), QColor(Styles::accent), false, QString(),
                                    std::move(onTap), true, true, this);
    PickedTexts::keepText(button, HomeTexts::loadMore);
    button->setObjectName(QStringLiteral("loadMoreButton"));
    column->addWidget(button, 0, Qt::AlignCenter);
}
