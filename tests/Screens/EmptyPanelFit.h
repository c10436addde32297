#pragma once

#include "Components/FittedPicture.h"

#include <QList>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

// An empty-state panel in a wide, short window: shown under a 300 px gap in a 1280 x 800 window,
// the given parts and the panel's picture stay inside the window, and the picture is drawn whole
// within its share of the width. The caller checks QTest::currentTestFailed() afterwards.
template <class Panel, class Parts> void checkEmptyPanelFitsAWideWindow(Panel* panel, Parts parts) {
    const QSize area(1280, 800);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addSpacing(300);
    column->addWidget(panel, 1);
    window.resize(area);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(panel->height() > 0);
    // Inside the window's area, where the window was not made to grow to hold them.
    const auto inside = [&area](const QWidget* widget) {
        return QRect(QPoint(), area)
            .contains(QRect(widget->mapTo(widget->window(), QPoint()), widget->size()));
    };
    for (const QWidget* part : parts(panel))
        QVERIFY(inside(part));
    FittedPicture* picture = panel->picture();
    QVERIFY(inside(picture));
    const QRect drawn = picture->pictureRect();
    QVERIFY(!drawn.isEmpty());
    QVERIFY(picture->rect().contains(drawn));
    QVERIFY(drawn.width() <= qRound(0.6 * area.width()));
}
