/*
 * Builds the first reading-mode sample as one margin-free column: a header given the route name of
 * the vertical icon sample, a frameless scroll area holding a bold 20-pixel chapter heading over a
 * word-wrapped 16-pixel passage, and a CustomReadingRow at the bottom. Nothing is kept in members
 * after construction.
 */
#include "ReadingModeComponents.h"

#include "Shared/Reader/CustomReadingRow.h"
#include "Shared/Reader/ReadingModeParts.h"
#include "Shared/Reader/ReadingModeSample.h"
#include "Shared/RouteNames.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

ReadingModeComponents::ReadingModeComponents(QWidget* parent) : SizedWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(ReadingModeParts::header(this, RouteNames::verticalReadingModeIcon));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Both the scroll area and the content widget inside its viewport are made transparent, so the
    // page's own background shows behind the text.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* text = new QWidget(scroll);
    auto* lines = new QVBoxLayout(text);
    lines->setContentsMargins(24, 8, 24, 8);
    auto* heading = new QLabel(ReadingModeSample::chapterHeading(), text);
    QFont bold = heading->font();
    bold.setPixelSize(20);
    bold.setBold(true);
    heading->setFont(bold);
    auto* passage = new QLabel(ReadingModeSample::passage(), text);
    passage->setWordWrap(true);
    QFont body = passage->font();
    body.setPixelSize(16);
    passage->setFont(body);
    lines->addWidget(heading);
    lines->addWidget(passage);
    lines->addStretch(1);
    scroll->setWidget(text);
    column->addWidget(scroll, 1);
    column->addWidget(new CustomReadingRow(this));
}
