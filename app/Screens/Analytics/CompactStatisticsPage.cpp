/*
 * Builds the shell that every compact statistics page shares: the top bar, with its log-out option
 * and translated title, over a transparent scroll area whose column the subclasses fill.
 */
#include "CompactStatisticsPage.h"

#include "Components/CustomAppBar.h"
#include "Shared/Navigator.h"
#include "l10n/PickedTexts.h"
#include "l10n/StatisticsTexts.h"

#include <QScrollArea>
#include <QVBoxLayout>

CompactStatisticsPage::CompactStatisticsPage(QWidget* parent) : StatisticsPageBase(parent) {
    CustomAppBar::Options options;
    options.isLogoutButton = true;
    m_bar = new CustomAppBar(QString(), options, this);
    PickedTexts::keepText(m_bar->titleLabel(), StatisticsTexts::analytics);
    auto* area = new QScrollArea(this);
    auto* content = new QWidget();
    content->setAttribute(Qt::WA_TranslucentBackground);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(16, 8, 16, 16);
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    // Stretch 1 gives the scroll area all the height left under the bar.
    layout->addWidget(area, 1);
}

void CompactStatisticsPage::pushPage(QWidget* page, const QString& name) {
    // Without a navigator the page is deleted, since nothing else would own it.
    if (Navigator* navigator = Navigator::of(this))
        navigator->push(page, RouteSettings{name, {}});
    else
        delete page;
}
