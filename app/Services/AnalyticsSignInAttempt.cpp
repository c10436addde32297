#include "AnalyticsSignInAttempt.h"

#include "BackendError.h"
#include "BackendFrame.h"
#include "Utils/Logging.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>
#include <QRandomGenerator>

namespace {
using Kind = AnalyticsSignInResult::Kind;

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
    : QObject(parent), m_settings(std::move(settings)), m_openBrowser(std::move(openBrowser)),
      m_network(new QNetworkAccessManager(this)) {
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(timeoutMs);
    connect(&m_timeout, &QTimer::timeout, this,
            [this] { finish(Kind::Cancelled, QStringLiteral("no answer from the browser in time")); });
}

AnalyticsSignInAttempt::~AnalyticsSignInAttempt() = default;

QString AnalyticsSignInAttempt::newCodeVerifier() {
    QByteArray random(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(random.data()), random.size() / 4);
    return QString::fromLatin1(base64Url(random));
}

QString AnalyticsSignInAttempt::codeChallenge(const QString& verifier) {
    return QString::fromLatin1(
        base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)));
}

void AnalyticsSignInAttempt::start() {
    try {
        BackendFrame::checkAddress(m_settings.authorizationUrl);
        BackendFrame::checkAddress(m_settings.tokenUrl);
    } catch (const BackendError& error) {
        finish(Kind::Failed, error.message());
        return;
    }
    // The redirect comes back to this machine only, never to an address other hosts can reach.
    m_handler = new QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost),
                                                 m_settings.redirectPort, this);
    if (!m_handler->isListening()) {
        finish(Kind::Failed, QStringLiteral("the sign-in cannot listen on the loopback address"));
        return;
    }
    m_handler->setCallbackText(
        QStringLiteral("Signed in. You can close this window and return to the application."));
    // Checked before the flow sees the redirect, so that a redirect of another sign-in ends this one.
    connect(m_handler, &QAbstractOAuthReplyHandler::callbackReceived, this,
            &AnalyticsSignInAttempt::onCallback);

    m_flow = new QOAuth2AuthorizationCodeFlow(m_network, this);
    m_flow->setAuthorizationUrl(m_settings.authorizationUrl);
    m_flow->setAccessTokenUrl(m_settings.tokenUrl);
    m_flow->setClientIdentifier(m_settings.clientId);
    m_flow->setScope(m_settings.scope);
    m_flow->setReplyHandler(m_handler);
    m_verifier = newCodeVerifier();
    const QString challenge = codeChallenge(m_verifier);
    m_flow->setModifyParametersFunction(
        [this, challenge](QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters) {
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                parameters->replace(QStringLiteral("code_challenge"), challenge);
                parameters->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                parameters->replace(QStringLiteral("code_verifier"), m_verifier);
            }
        });
    connect(m_flow, &QAbstractOAuth::authorizeWithBrowser, this, [this](const QUrl& url) {
        if (!m_openBrowser || !m_openBrowser(url))
            finish(Kind::Failed, QStringLiteral("the browser could not be opened"));
    });
    connect(m_flow, &QAbstractOAuth::granted, this, [this] { finish(Kind::Granted, {}, m_flow->token()); });
    connect(m_network, &QNetworkAccessManager::finished, this, &AnalyticsSignInAttempt::onNetworkFinished);
    m_timeout.start();
    m_flow->grant();
}

void AnalyticsSignInAttempt::cancel() {
    finish(Kind::Cancelled, QStringLiteral("a newer sign-in started"));
}

void AnalyticsSignInAttempt::onCallback(const QVariantMap& values) {
    if (m_finished)
        return;
    if (!m_flow || values.value(QStringLiteral("state")).toString() != m_flow->state()) {
        finish(Kind::StateMismatch, QStringLiteral("the redirect does not belong to this sign-in"));
        return;
    }
    const QString error = values.value(QStringLiteral("error")).toString();
    if (error == QLatin1String("access_denied")) {
        finish(Kind::Denied, QStringLiteral("access denied by the user"));
        return;
    }
    if (!error.isEmpty()) {
        // The error word is the authorisation page's own (RFC 6749), never a secret.
        finish(Kind::Failed, QStringLiteral("the authorisation page answered ") + error.left(64));
        return;
    }
    if (values.value(QStringLiteral("code")).toString().isEmpty())
        finish(Kind::Failed, QStringLiteral("the redirect holds no code"));
}

void AnalyticsSignInAttempt::onNetworkFinished(QNetworkReply* reply) {
    if (m_finished || !sameEndpoint(reply->url(), m_settings.tokenUrl))
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        finish(Kind::TokenRefused, QStringLiteral("the token endpoint answered ") +
                                       (status ? QString::number(status) : QStringLiteral("nothing")));
        return;
    }
    // An answer without a token is not taken by the flow: it then ends here with an empty token.
    QTimer::singleShot(0, this, [this] {
        if (!m_finished)
            finish(Kind::Granted, QStringLiteral("the token endpoint gave no access token"));
    });
}

void AnalyticsSignInAttempt::finish(Kind kind, const QString& description, const QString& token) {
    if (m_finished)
        return;
    m_finished = true;
    m_timeout.stop();
    m_result = AnalyticsSignInResult{kind, token, description};
    if (m_handler)
        m_handler->close();
    if (!description.isEmpty())
        qCDebug(lcAnalytics).noquote() << QStringLiteral("Analytics sign-in: ") + description;
    emit finished();
}
