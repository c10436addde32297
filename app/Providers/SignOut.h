#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class Providers;

// The full sign-out of every "Log out", below the screens: the stored credentials go first, then
// the heartbeat, the cached university list, every other cached answer, the statistics' exported
// lists and the three boxes of the local store, and last what the state holders keep of the user,
// so that the next user of the run, or of the machine, finds nothing of this one.
// Each step runs even when an earlier one failed. The screen that asked then opens the sign-in.
class SignOut {
public:
    struct Step {
        QString name;
        // identity: the stored identity read before anything was removed ("" when none).
        std::function<QCoro::Task<>(Providers& providers, QString identity)> run;
    };

    // Runs the steps in order; answers the names of those that failed (empty when all went well).
    static QCoro::Task<QStringList> run(Providers& providers);

    // The steps in use; replace() puts others in their place (tests), reset() the defaults back.
    static const std::vector<Step>& current();
    static void replace(std::vector<Step> steps);
    static void reset();
    static std::vector<Step> defaults();

    // The boxes the sign-out empties, in order.
    static const QStringList& boxNames();
    // Resets every state holder that exists to what it holds before anyone signs in.
    static void forgetUserInHolders(Providers& providers);
};
