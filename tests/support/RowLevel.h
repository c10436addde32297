#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

// Whether two buttons of one row stand level: empty when their middles are at the same height in
// the page, otherwise both heights. The layouts nested in the page are settled first, one level
// per pass.
inline QString rowLevelMismatch(const QWidget* page, const QWidget* first, const QWidget* second) {
    for (int pass = 0; pass < 8; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int a = first->mapTo(page, first->rect().center()).y();
    const int b = second->mapTo(page, second->rect().center()).y();
    return a == b ? QString() : QStringLiteral("middles at %1 and %2").arg(a).arg(b);
}
