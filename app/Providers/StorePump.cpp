#include "StorePump.h"

#include "store/VornImpl.h"

#include <QCoreApplication>
#include <QPointer>

#include <exception>

StorePump::StorePump(QObject* parent) : QObject(parent) {}

StorePump::~StorePump() {
    // No wake-up may reach a pump that is gone. The application ends: its boxes are closed now,
    // after their pending work, while what that work resumes can still run.
    vorn::Vorn().completions()->setWake({});
    try {
        vorn::Vorn().closeAll();
    } catch (const std::exception&) {
        // Closing only lets go of the files: the records are on disk already.
    }
}

void StorePump::install() {
    static QPointer<StorePump> pump;
    QCoreApplication* application = QCoreApplication::instance();
    if (pump || !application)
        return;
    pump = new StorePump(application);
    // Called on the file threads: it only posts the run to the UI thread.
    vorn::Vorn().completions()->setWake([target = pump.data()] {
        QMetaObject::invokeMethod(
            target, [] { vorn::Vorn().runCompletions(); }, Qt::QueuedConnection);
    });
}

void StorePump::finishPendingWork() {
    vorn::Vorn().finishPendingWork();
}
