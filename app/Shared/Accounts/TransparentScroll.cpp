#include "TransparentScroll.h"

#include <QScrollArea>

// Wraps body in a frameless scroll area that resizes it to the viewport. The area and the widget
// inside its viewport are made transparent. The area takes ownership of body.
QScrollArea* TransparentScroll::around(QWidget* body, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setWidget(body);
    return scroll;
}
