/*
 * Runs one browser sign-in with PKCE and records how it ended. start checks both addresses, loads
 * the OAuth flow from its module, and hands it a request with a fresh state and verifier plus
 * handlers that call back into this object while the single-shot timer runs. The redirect, the
 * token endpoint's answer, the token and the timer all end the attempt through finish, which acts
 * only once. result() holds the outcome once finished() is emitted, or at once if start already
 * ended the attempt.
 */
#include "AnalyticsSignInAttempt.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "Modules/OAuthFlow.h"
#include "Utils/Logging.h"
#include "Utils/ModuleLibrary.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {
using Kind = AnalyticsSignInResult::Kind;

// Base64url without padding: 32 bytes give 43 characters, since 32 × 4 / 3 rounds up to 43 and the
// trailing "=" is dropped.
QByteArray base64Url(const QByteArray& bytes) {
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool sameEndpoint(const QUrl& a, const QUrl& b) {
    return a.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash) ==
           b.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
}
} // namespace

AnalyticsSignInAttempt::AnalyticsSignInAttempt(AnalyticsSettings settings, BrowserOpener openBrowser,
                                               int timeoutMs, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_openBrowser(std::move(openBrowser)) {
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMs);
    // A timeout ends the attempt as Cancelled; after any other end it has no effect, because
    // finish stops the timer and ignores repeated calls.
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { finish(Kind::Cancelled, QStringLiteral("no answer from the browser in time")); });
}

AnalyticsSignInAttempt::~AnalyticsSignInAttempt() = default;

QString AnalyticsSignInAttempt::newCodeVerifier() {
    return randomText();
}

QString AnalyticsSignInAttempt::newState() {
    return randomText();
}

QString AnalyticsSignInAttempt::randomText() {
    QByteArray random(32, Qt::Uninitialized);
    // The 32 bytes are filled as 8 quint32 values (32 / 4), so the whole buffer comes from the
    // system source.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    return QString::fromLatin1(base64Url(random));
}

QString AnalyticsSignInAttempt::codeChallenge(const QString& verifier) {
    // The challenge is SHA-256 of the verifier's Latin-1 bytes, base64url-encoded: the 32-byte
    // digest again gives 43 characters.
    return QString::fromLatin1(
        base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)));
}

void AnalyticsSignInAttempt::start() {
    try {
        // Both addresses must be https or loopback http; a refused one ends the attempt before any
        // module is loaded or port opened.
        BackendFrame::checkAddress(m_settings.authorizationUrl);
        BackendFrame::checkAddress(m_settings.tokenUrl);
    } catch (const BackendError& error) {
        finish(Kind::Failed, error.message());
        return;
    }
    const auto create =
        ModuleLibrary::entryAs<CreateOAuthFlow>(kOAuthModule, kCreateOAuthFlow, kOAuthInterfaceVersion);
    // A missing entry, or a create that returns null, leaves m_flow empty and ends the attempt as
    // Failed.
    if (create)
        m_flow.reset(create());
    if (!m_flow) {
        finish(Kind::Failed, QStringLiteral("the sign-in module could not be loaded"));
        return;
    }
    const QString verifier = newCodeVerifier();
    const OAuthFlow::Request request{
        .authorizationUrl = m_settings.authorizationUrl,
        .tokenUrl = m_settings.tokenUrl,
        .clientId = m_settings.clientId,
        .scope = m_settings.scope,
        .redirectPort = m_settings.redirectPort,
        .state = newState(),
        .codeChallenge = codeChallenge(verifier),
        .codeVerifier = verifier,
    };
    OAuthFlow::Handlers handlers;
    handlers.openBrowser = [this](const QUrl& url) {
        if (!m_openBrowser || !m_openBrowser(url))
            finish(Kind::Failed, QStringLiteral("the browser could not be opened"));
    };
    // Judged before the flow sees the redirect; only the redirect of this sign-in comes here.
    handlers.redirected = [this](const QVariantMap& values) { return onCallback(values); };
    handlers.answered = [this](const QUrl& url, int status, bool failed) { onAnswer(url, status, failed); };
    handlers.tokenAnswered = [this](const std::optional<QString>& token) {
        if (token)
            finish(Kind::Granted, {}, *token);
        else
            finish(Kind::Failed, QStringLiteral("the token endpoint gave no access token"));
    };
    m_timeout.start();
    if (!m_flow->start(request, std::move(handlers)))
        finish(Kind::Failed, QStringLiteral("the sign-in cannot listen on the loopback address"));
}

void AnalyticsSignInAttempt::cancel() {
    finish(Kind::Cancelled, QStringLiteral("a newer sign-in took the redirect port"));
}

QString AnalyticsSignInAttempt::onCallback(const QVariantMap& values) {
    // The browser's page says what is known at this point: the token is asked for only now.
    const QString closeWindow = QStringLiteral("You can close this window and return to the application.");
    // A redirect that comes after the attempt has ended, for example after the timeout, only gets
    // the closing text.
    if (m_finished)
        return closeWindow;
    const QString error = values.value(QStringLiteral("error")).toString();
    if (error == QLatin1String("access_denied")) {
        finish(Kind::Denied, QStringLiteral("access denied by the user"));
        return QStringLiteral("The sign-in was cancelled. ") + closeWindow;
    }
    // Any other error word ends the attempt as Failed, and only its first 64 characters reach the
    // description.
    if (!error.isEmpty()) {
        // The error word is the authorisation page's own (RFC 6749), never a secret.
        finish(Kind::Failed, QStringLiteral("the authorisation page answered ") + error.left(64));
        return QStringLiteral("The sign-in did not succeed. ") + closeWindow;
    }
    // With no error the attempt stays open, and the timer keeps running until the token handlers
    // end it.
    return closeWindow;
}

void AnalyticsSignInAttempt::onAnswer(const QUrl& url, int status, bool failed) {
    // Answers from any address other than the token endpoint, and any that arrive after the end,
    // are ignored.
    if (m_finished || !sameEndpoint(url, m_settings.tokenUrl))
        return;
    if (failed || status != 200) {
        finish(Kind::TokenRefused, QStringLiteral("the token endpoint answered ") +
                                       (status ? QString::number(status) : QStringLiteral("nothing")));
        return;
    }
    // An answer that could not be read as one with a token (no body, not an object) ends here, as
    // one without a token.
    QTimer::singleShot(0, this, [this] {
        if (!m_finished)
            finish(Kind::Failed, QStringLiteral("the token endpoint gave no access token"));
    });
}

void AnalyticsSignInAttempt::finish(Kind kind, const QString& description, const QString& token) {
    if (m_finished)
        return;
    // The flag is set before the flow is closed and finished() is emitted, so any handler or
    // listener reached from there finds the attempt ended and returns.
    m_finished = true;
    m_timeout.stop();
    m_result = AnalyticsSignInResult{kind, token, description};
    if (m_flow)
        m_flow->close();
    if (!description.isEmpty())
        qCDebug(lcAnalytics).noquote() << QStringLiteral("Analytics sign-in: ") + description;
    emit finished();
}
