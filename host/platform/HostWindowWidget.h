#pragma once

#include "platform/Platform.h"

#include <QWidget>

#include <string>
#include <vector>

namespace host {

class LinuxPlatform;

// A top-level window of the Linux platform: a QWidget that turns its Qt events into the
// host's window messages and dispatches them through its message hooks and its class's
// window procedure.
class HostWindowWidget : public QWidget {
public:
    HostWindowWidget(LinuxPlatform& platform, std::u16string className);

    const std::u16string& className() const { return className_; }
    void* userData() const { return userData_; }
    void setUserData(void* value) { userData_ = value; }
    void addMessageHook(MessageHook hook) { hooks_.push_back(std::move(hook)); }
    bool isDestroyed() const { return destroyed_; }
    int lastDpi() const { return lastDpi_; }
    void setLastDpi(int dpi) { lastDpi_ = dpi; }

    LResult dispatch(uint32_t message, WParam wParam = 0, LParam lParam = 0);
    // Marks the window destroyed: no message reaches its procedure afterwards.
    void markDestroyed();

protected:
    bool event(QEvent* event) override;

private:
    LinuxPlatform& platform_;
    std::u16string className_;
    void* userData_ = nullptr;
    std::vector<MessageHook> hooks_;
    bool destroyed_ = false;
    int lastDpi_ = 96;
};

} // namespace host
