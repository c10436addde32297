#include "SignOutEntry.h"

#include "Utils/Logging.h"

void SignOutEntry::showCompact(QWidget* context) {
    Q_UNUSED(context);
    qCDebug(lcShell) << "sign-out confirmation: not part of this build yet";
}

void SignOutEntry::showDesktop(QWidget* context, qreal height, qreal width) {
    Q_UNUSED(context);
    Q_UNUSED(height);
    Q_UNUSED(width);
    qCDebug(lcShell) << "sign-out confirmation: not part of this build yet";
}
