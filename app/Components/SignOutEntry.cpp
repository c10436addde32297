#include "SignOutEntry.h"

#include "Utils/Logging.h"

namespace {
SignOutEntry::CompactPopup& compact() {
    static SignOutEntry::CompactPopup popup;
    return popup;
}
SignOutEntry::DesktopPopup& desktop() {
    static SignOutEntry::DesktopPopup popup;
    return popup;
}
} // namespace

void SignOutEntry::setCompactPopup(CompactPopup popup) {
    compact() = std::move(popup);
}

void SignOutEntry::setDesktopPopup(DesktopPopup popup) {
    desktop() = std::move(popup);
}

void SignOutEntry::showCompact(QWidget* context) {
    if (compact())
        compact()(context);
    else
        qCDebug(lcShell) << "no sign-out confirmation installed";
}

void SignOutEntry::showDesktop(QWidget* context, qreal height, qreal width) {
    if (desktop())
        desktop()(context, height, width);
    else
        qCDebug(lcShell) << "no sign-out confirmation installed";
}
