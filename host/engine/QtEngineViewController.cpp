#include "QtEngineViewController.h"

#include "TdlAbi.h"

#include <QApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QtDebug>

namespace host {

namespace {
// One line when the view first paints on screen: what start-up measurements wait for.
Q_LOGGING_CATEGORY(lcFrame, "tdl.host.frame")
const QEvent::Type kFirstFrameEvent = QEvent::Type(QEvent::User + 1);
} // namespace

QtEngineViewController::QtEngineViewController(QString libraryPath, QString assetsPath,
                                               std::string entryPointName,
                                               std::vector<std::string> entryArguments,
                                               std::function<void()> firstFrameObserver)
    : library_(libraryPath), assetsPath_(std::move(assetsPath)), entryPointName_(std::move(entryPointName)),
      entryArguments_(std::move(entryArguments)), firstFrameObserver_(std::move(firstFrameObserver)) {}

QtEngineViewController::~QtEngineViewController() {
    if (!view_)
        return;
    // Closed first, so that the application can end its work while all it shows still stands;
    // deleted from the event loop: the shutdown may start in a handler of a widget of the view.
    view_->removeEventFilter(this);
    view_->close();
    view_->deleteLater();
}

bool QtEngineViewController::start(int width, int height) {
    if (!library_.load()) {
        qWarning().noquote() << "The application library could not be loaded:" << library_.errorString();
        return false;
    }
    const std::string entryName =
        entryPointName_.empty() ? std::string(TDL_APP_ENTRY_SYMBOL) : entryPointName_;
    const auto entry = reinterpret_cast<TdlAppEntry>(library_.resolve(entryName.c_str()));
    if (!entry) {
        qWarning().noquote() << "The application library has no entry" << QString::fromStdString(entryName);
        return false;
    }

    view_ = new QWidget;
    view_->setObjectName(QStringLiteral("tdlEngineView"));
    view_->setProperty("tdlAssetsFolder", assetsPath_);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->resize(width, height);
    view_->installEventFilter(this);

    argv_.clear();
    for (const std::string& argument : entryArguments_)
        argv_.push_back(argument.c_str());
    argv_.push_back(nullptr);
    const int argc = static_cast<int>(entryArguments_.size());
    if (entry(argc, argc ? argv_.data() : nullptr, view_.data()) != 0) {
        qWarning() << "The application's entry failed";
        return false;
    }
    started_ = true;
    return true;
}

void QtEngineViewController::ForceRedraw() {
    QTimer::singleShot(0, this, [this] {
        if (!view_)
            return;
        if (view_->isVisible()) {
            view_->update();
            return;
        }
        // Qt draws nothing for a hidden view: its frame is complete as it stands, and it is painted
        // when the window is exposed. Rendering it off screen first would only draw it twice.
        frameFinished();
    });
}

bool QtEngineViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != view_ || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    if (!firstFrameSeen_ && view_->isVisible()) {
        firstFrameSeen_ = true;
        // Reported once the whole window has been painted and flushed, not at the start of its
        // painting; and ahead of what the showing queued meanwhile (the window-ready duties, such
        // as the maximizing), which belongs to the frames after this one.
        QCoreApplication::postEvent(this, new QEvent(kFirstFrameEvent), Qt::HighEventPriority);
    }
    frameFinished();
    return QObject::eventFilter(watched, event);
}

void QtEngineViewController::customEvent(QEvent* event) {
    if (event->type() != kFirstFrameEvent) {
        QObject::customEvent(event);
        return;
    }
    qCDebug(lcFrame) << "first frame";
    if (firstFrameObserver_)
        firstFrameObserver_();
}

void QtEngineViewController::frameFinished() {
    if (!nextFrame_)
        return;
    // Run from the event loop, not inside the painting.
    QTimer::singleShot(0, this, [callback = std::move(nextFrame_)] { callback(); });
    nextFrame_ = nullptr;
}

PluginRegistrar* QtEngineViewController::GetRegistrarForPlugin(const std::string& name) {
    auto& registrar = registrars_[name];
    if (!registrar) {
        registrar = std::make_unique<PluginRegistrar>(name, NativeWindow());
        registrationOrder_.push_back(name);
    }
    return registrar.get();
}

void QtEngineViewController::SetNextFrameCallback(std::function<void()> callback) {
    nextFrame_ = std::move(callback);
}

void QtEngineViewController::ReloadSystemFonts() {
    if (!view_)
        return;
    // Qt keeps its font database itself; the screens re-lay out their text.
    QEvent fontChange(QEvent::ApplicationFontChange);
    QApplication::sendEvent(view_, &fontChange);
    for (QWidget* child : view_->findChildren<QWidget*>()) {
        QEvent childFontChange(QEvent::ApplicationFontChange);
        QApplication::sendEvent(child, &childFontChange);
    }
}

} // namespace host
