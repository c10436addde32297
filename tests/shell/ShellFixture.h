#pragma once

#include "Providers/LoadingSteps.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <qcoro/qcorotask.h>

class MyApp;
class Navigator;
class ShellDouble;

// What the shell tests share: stored credentials, the network state the frame's monitor starts
// with, and loading steps that record when they start and end.
namespace ShellFixture {
// Clears the preferences and the secret store.
void clearPreferences();
void store(const QString& key, const QString& value);
// The network state of monitors created from now on.
void startOnline(bool online);
// The monitor of the frame's ConnectivityProvider (the last one created).
void setOnline(bool online);

// The page names of a navigator's stack, bottom first (a built screen's object name or a
// placeholder's screen name).
QStringList pageNames(const Navigator* navigator);
QString topName(const Navigator* navigator);

// Loading steps that write "<name>" when they start and "<name>:end" when they finish, after
// delayMs; steps named in failing throw once they end.
struct Recorder {
    QStringList events;
    QSet<QString> failing;
    QHash<QString, int> delays;
    bool recommendationsLoaded = false;
    std::optional<qint64> recordId;
    std::optional<QString> recordEmail;
};
LoadingSteps recordingSteps(Recorder* recorder);
} // namespace ShellFixture
