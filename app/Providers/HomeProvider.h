#pragma once

#include <QObject>
#include <QString>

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

    // Folding of the statistics view's bands: the keywords and the most active days (true: folded).
    bool topKeyWords = true;
    bool activeDays = true;
    // Flip the flag and notify.
    void setTopKeyWords();
    void setActiveDays();
    // The kind of the statistics' popular list.
    QString currentPopularBookChoice() const { return QStringLiteral("book"); }

Q_SIGNALS:
    // Tells the listening screens to rebuild.
    void notified();

private:
    Providers* m_providers;
};
