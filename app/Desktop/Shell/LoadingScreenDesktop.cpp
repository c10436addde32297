#include "LoadingScreenDesktop.h"

#include "Components/CustomProgressIndicatorDesktop.h"
#include "Components/LoadingSequence.h"

#include <QTimer>
#include <QVBoxLayout>

LoadingScreenDesktop::LoadingScreenDesktop(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("LoadingScreenDesktop"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new CustomProgressIndicatorDesktop(false, this), 0, Qt::AlignCenter);
    QTimer::singleShot(0, this, [this] { initializeServices(); });
}

QCoro::Task<> LoadingScreenDesktop::initializeServices() {
    return LoadingSequence::runDesktop(this);
}
