/*
 * Builds a cover card: the cover, title and author stacked 5:2:1 in a column widget inside a row
 * layout. windowResized sets the widths and fonts from the window size, and the constructor runs
 * it once.
 */
#include "ShowBooksWidget.h"

#include "AppFonts.h"
#include "Components/Styles.h"
#include "CustomNetworkImage.h"
#include "ElidedLabel.h"
#include "Utils/AppPaths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

ShowBooksWidget::ShowBooksWidget(QString title, QString author, QString cover, bool longTitle, bool flushEnd,
                                 QWidget* parent)
    : SizedWidget(parent), m_longTitle(longTitle), m_flushEnd(flushEnd), m_column(new QWidget(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_column);

    // Only the placeholder asset is loaded from the app's files, as a scaled label; every other
    // cover goes to the network image.
    if (cover == QLatin1String(CustomNetworkImage::placeholderAsset)) {
        auto* asset = new QLabel(m_column);
        asset->setPixmap(QPixmap(AppPaths::asset(cover)));
        asset->setScaledContents(true);
        m_cover = asset;
    } else {
        m_cover = new CustomNetworkImage(cover, m_column);
    }
    m_cover->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_title = new ElidedLabel(title, m_column);
    m_author = new ElidedLabel(author, m_column);
    m_author->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));

    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_cover, 5);
    column->addWidget(m_title, 2);
    column->addWidget(m_author, 1);
    windowResized();
}

void ShowBooksWidget::windowResized() {
    m_column->setFixedWidth(px(0.27 * W()));
    // The card is 20 wider than its column unless flush, which leaves the gap at its right. At W
    // 1280 the column is px(345.6) = 346 and the card 366.
    setFixedWidth(px(0.27 * W()) + (m_flushEnd ? 0 : 20));
    static_cast<ElidedLabel*>(m_title)->setMaxLines(m_longTitle ? 8 : 6);
    static_cast<ElidedLabel*>(m_author)->setMaxLines(2);
    // Phone-sized proportions, kept to the height in a wide window.
    m_title->setFont(AppFonts::outfit(std::min(0.035 * W(), 0.022 * H()), QFont::Medium));
    m_author->setFont(AppFonts::outfit(std::min(0.03 * W(), 0.018 * H())));
}
