#include "AppMain.h"

#include "Model/Stored/StoredRecordAdapters.h"
#include "MyApp.h"
#include "ThemeApp.h"
#include "Utils/AnalyticsEvents.h"
#include "Utils/FontLoader.h"
#include "Utils/HostBridge.h"
#include "Utils/Logging.h"
#include "store/VornImpl.h"
#include "store/VornX.h"

#include <QApplication>
#include <QLayout>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {
void windowReady(void*) {
    AppMain::onWindowReady();
}
} // namespace

void AppMain::onWindowReady() {
    const TdlWindowFrameApi* frame = HostBridge::windowFrame();
    if (!frame)
        return;
    frame->setMinimumSize(1058, 668);
    frame->setTitle(reinterpret_cast<const char16_t*>(QString::fromLatin1(ThemeApp::title).utf16()));
    frame->maximize();
}

MyApp* AppMain::main(QWidget* engineView) {
    // 1. The toolkit binding: one style for both themes. The bundled fonts follow: the first
    // screen's own as it asks for them, the others once it has been drawn.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // 2. The analytics events layer.
    AnalyticsEvents::initializeApp(AnalyticsEvents::defaultOptions());

    // 3. Window-ready duties run whenever the host reports the window ready.
    if (const TdlWindowFrameApi* frame = HostBridge::windowFrame())
        frame->onWindowReady(&windowReady, nullptr);

    // 4. Portrait-up orientation has no meaning for a desktop window.

    // 5. The record adapters of the local box store: book 0, summary 3, profile 1. A second
    // adapter for one type id raises, which stops the start.
    vorn::Vorn().setDebugLog(
        [](const std::string& line) { qCDebug(lcStore).noquote() << QString::fromStdString(line); });
    registerStoredRecordAdapters();

    // 6. The user's Documents folder holds the box files; no box is opened here.
    vorn::VornX::initInDocuments(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());

    // 7. The frame.
    auto* app = new MyApp(engineView);
    if (engineView) {
        if (!engineView->layout()) {
            auto* layout = new QVBoxLayout(engineView);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        engineView->layout()->addWidget(app);
    }
    QObject::connect(app, &MyApp::firstFramePainted, app, [] { FontLoader::loadBundledFonts(); });
    return app;
}
