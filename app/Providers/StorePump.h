#pragma once

#include <QObject>

// Brings the box store's finished file work back to the UI thread: the store's completions (the
// confirmed writes, the opened boxes, the results the holders await) run from its event loop.
class StorePump : public QObject {
    Q_OBJECT
public:
    // Installs the pump on the application object, once; on the UI thread.
    static void install();
    // Waits for every box's pending work, running what it resumes, until none is left (the
    // frame's end); on the UI thread.
    static void finishPendingWork();

private:
    explicit StorePump(QObject* parent);
    ~StorePump() override;
};
