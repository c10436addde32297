#pragma once

#include "AnalyticsSignInResult.h"
#include "Utils/AnalyticsSettings.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class OAuthFlow;

// One OAuth sign-in of the statistics view: the authorisation code flow with PKCE (S256) in the
// system browser, the redirect received on 127.0.0.1 only, no client secret. It ends once, with
// finished(), when the token endpoint answered or the sign-in failed, was refused or timed out.
class AnalyticsSignInAttempt : public QObject {
    Q_OBJECT
public:
    using BrowserOpener = std::function<bool(const QUrl&)>;

    AnalyticsSignInAttempt(AnalyticsSettings settings, BrowserOpener openBrowser, int timeoutMs,
                           QObject* parent = nullptr);
    ~AnalyticsSignInAttempt() override;

    void start();
    // Ends the attempt as cancelled, unless it has ended already.
    void cancel();
    bool isFinished() const { return m_finished; }
    const AnalyticsSignInResult& result() const { return m_result; }

    // The PKCE pair: a verifier of 43 characters and its S256 challenge.
    static QString newCodeVerifier();
    static QString codeChallenge(const QString& verifier);
    // The state of one sign-in: 32 bytes of the system's random source, base64url (43 characters).
    static QString newState();

Q_SIGNALS:
    void finished();

private:
    // Answers the text of the page the browser shows for the redirect.
    QString onCallback(const QVariantMap& values);
    void onAnswer(const QUrl& url, int status, bool failed);
    void finish(AnalyticsSignInResult::Kind kind, const QString& description, const QString& token = {});
    static QString randomText();

    AnalyticsSettings m_settings;
    BrowserOpener m_openBrowser;
    // From the oauth module, which is loaded by the first sign-in.
    std::unique_ptr<OAuthFlow> m_flow;
    QTimer m_timeout;
    bool m_finished = false;
    AnalyticsSignInResult m_result;
};
