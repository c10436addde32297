#pragma once

#include <QObject>

class Providers;

class DownloadItemProvider : public QObject {
    Q_OBJECT
public:
    explicit DownloadItemProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
