#include "SpinnerSlot.h"

#include "CustomProgressIndicator.h"

#include <QHBoxLayout>

SpinnerSlot::SpinnerSlot(QWidget* button, QWidget* parent) : QStackedWidget(parent) {
    setObjectName(QStringLiteral("spinnerSlot"));
    addWidget(button);
    auto* spinnerBox = new QWidget();
    auto* spinnerRow = new QHBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    spinnerRow->addWidget(new CustomProgressIndicator(), 0, Qt::AlignCenter);
    addWidget(spinnerBox);
}
