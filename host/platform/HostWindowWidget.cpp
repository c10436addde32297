/*
 * Turns the Qt events of a host top-level window into window messages and routes each one to the
 * message hooks in the order added, then to the procedure registered for its class name, else to
 * the platform's default procedure. Once markDestroyed has run, dispatch answers 0 and routes
 * nothing.
 */
#include "HostWindowWidget.h"

#include "LinuxPlatform.h"

#include <QEvent>

namespace host {

namespace {
constexpr WParam kSizeRestored = 0;
constexpr WParam kActive = 1;
} // namespace

HostWindowWidget::HostWindowWidget(LinuxPlatform& platform, std::u16string className)
    : platform_(platform), className_(std::move(className)) {}

LResult HostWindowWidget::dispatch(uint32_t message, WParam wParam, LParam lParam) {
    if (destroyed_)
        return 0;
    for (size_t i = 0; i < hooks_.size(); ++i) {
        // A copy: a hook may add hooks while it runs.
        const MessageHook hook = hooks_[i];
        // The first hook that returns a value ends the dispatch.
        if (const std::optional<LResult> result = hook(message, wParam, lParam))
            return *result;
    }
    if (const WindowProc procedure = platform_.procedureOf(className_))
        return procedure(platform_, static_cast<QWidget*>(this), message, wParam, lParam);
    return platform_.DefaultWindowProc(static_cast<QWidget*>(this), message, wParam, lParam);
}

void HostWindowWidget::markDestroyed() {
    destroyed_ = true;
    userData_ = nullptr;
    hooks_.clear();
}

bool HostWindowWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Close:
        // The window procedure decides; its default processing destroys the window.
        event->ignore();
        dispatch(Msg::Close);
        return true;
    case QEvent::Resize: {
        const bool handled = QWidget::event(event);
        // Height goes in the high 16 bits, width in the low 16: 800 by 600 gives (600 << 16) |
        // 800.
        dispatch(Msg::Size, kSizeRestored, (LParam(height()) << 16) | (width() & 0xFFFF));
        return handled;
    }
    case QEvent::WindowActivate: {
        const bool handled = QWidget::event(event);
        dispatch(Msg::Activate, kActive);
        return handled;
    }
    case QEvent::Show: {
        const bool handled = QWidget::event(event);
        dispatch(Msg::ShowWindow, 1);
        return handled;
    }
    case QEvent::Hide: {
        const bool handled = QWidget::event(event);
        dispatch(Msg::ShowWindow, 0);
        return handled;
    }
    case QEvent::ThemeChange: {
        const bool handled = QWidget::event(event);
        dispatch(Msg::DwmColorizationColorChanged);
        return handled;
    }
    default:
        return QWidget::event(event);
    }
}

} // namespace host
