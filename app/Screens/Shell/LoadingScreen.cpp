#include "LoadingScreen.h"

#include "Components/CustomProgressIndicator.h"
#include "Components/LoadingSequence.h"

#include <QTimer>
#include <QVBoxLayout>

LoadingScreen::LoadingScreen(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("LoadingScreen"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new CustomProgressIndicator(this), 0, Qt::AlignCenter);
    QTimer::singleShot(0, this, [this] { initializeServices(); });
}

QCoro::Task<> LoadingScreen::initializeServices() {
    return LoadingSequence::runCompact(this);
}
