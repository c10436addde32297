#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

// The loading sequences of the two layouts: read the stored key pair and user id, load the
// recommendations, then run the account and catalogue requests together, store the profile
// record and open the main shell. A failure shows a toast and leaves the loading screen as it is.
// Stored credentials that cannot be used (missing, unreadable, or a user id that is not a whole
// number) lead to the sign-in screen instead of a loading screen that would never finish.
class LoadingSequence {
public:
    static QCoro::Task<> runDesktop(QWidget* screen);
    static QCoro::Task<> runCompact(QWidget* screen);
};
