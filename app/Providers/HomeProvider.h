#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

class Providers;

class HomeProvider : public QObject {
    Q_OBJECT
public:
    explicit HomeProvider(Providers* providers);

    // Keeps the signed-in user for the offline profile: opens the box "profileDatabase" and, when
    // it is empty, adds a profile record made from the user record (name "unknown" and e-mail
    // "not found" when missing). The box stays open. Raises when the box cannot be opened or
    // written.
    QCoro::Task<> addProfileInfo();

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    Providers* m_providers;
};
