#pragma once

#include "AnalyticsSignInResult.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

// The analytics sign-in of the statistics view: hands the authorisation page's address to the
// browser and waits for its redirect and the token. Sign-ins started one after another each wait
// on their own loopback listener and end on their own (the last token granted is the one kept); only
// with a fixed redirect port does a new one end the earlier one as cancelled.
class AnalyticsSignInService {
public:
    using BrowserOpener = std::function<bool(const QUrl&)>;
    // How long the user has to finish in the browser.
    static constexpr int defaultTimeoutMs = 5 * 60 * 1000;

    QCoro::Task<AnalyticsSignInResult> signIn(BrowserOpener openBrowser, int timeoutMs = defaultTimeoutMs);
};
