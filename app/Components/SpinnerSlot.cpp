#include "SpinnerSlot.h"

#include "CustomProgressIndicator.h"

#include <QHBoxLayout>

namespace {
// A page of the slot holding one widget at its middle height: the slot is as high as its tallest
// page (the spinner is taller than a form's button), and a button left at its top stood higher
// than the button beside the slot.
QWidget* pageOf(QWidget* widget, Qt::Alignment alignment) {
    auto* page = new QWidget();
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget, 0, alignment);
    return page;
}
} // namespace

SpinnerSlot::SpinnerSlot(QWidget* button, QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("spinnerSlot"));
    addWidget(pageOf(button, Qt::AlignVCenter));
    addWidget(pageOf(new CustomProgressIndicator(), Qt::AlignCenter));
}
