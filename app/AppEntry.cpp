// The exported entry of the application library, called by the host's engine.
#include "TdlAbi.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

extern "C" __attribute__((visibility("default"))) int tdl_app_main(int, const char* const*, void* engineView) {
    auto* view = static_cast<QWidget*>(engineView);
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(new QLabel(QStringLiteral("Tamsel Digital Library"), view));
    return 0;
}
