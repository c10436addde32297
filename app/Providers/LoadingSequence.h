#pragma once

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

class Providers;

// The loading sequence of both layouts: read the stored key pair and user id, load the
// recommendations, then run the account and catalogue requests together and store the profile
// record; the desktop layout then starts the session. The layouts differ only in which requests
// run (the compact one loads the top picks instead of the university books, 25 bookshelf entries
// instead of 50) and in the session. Stored credentials that cannot be used (missing, unreadable,
// or a user id that is not a whole number) lead to the sign-in screen instead of a loading screen
// that would never finish.
class LoadingSequence {
public:
    enum class Layout { Desktop, Compact };
    struct Outcome {
        enum class Kind {
            MainShell, // everything loaded: open the main shell
            SignIn,    // no usable stored credentials
            Failed,    // a request or the profile record failed: the loading screen stays
            Stopped,   // the screen that asked is gone
        };
        Kind kind = Kind::Stopped;
        QString error; // what failed, for the debug log
    };

    // Stops quietly (Stopped) once owner, the screen that asked, is gone.
    static QCoro::Task<Outcome> initializeServices(Providers& providers, QObject* owner, Layout layout);
};
