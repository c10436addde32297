#pragma once

#include <QObject>

class Providers;

class ReadingListProvider : public QObject {
    Q_OBJECT
public:
    explicit ReadingListProvider(Providers* providers);

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();
};
