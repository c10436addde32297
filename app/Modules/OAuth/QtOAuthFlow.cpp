#include "QtOAuthFlow.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QOAuthHttpServerReplyHandler>

QtOAuthFlow::QtOAuthFlow() : m_network(std::make_unique<QNetworkAccessManager>()) {}

QtOAuthFlow::~QtOAuthFlow() {
    // Replies aborted while the members go must not reach the caller, which is going too.
    m_closed = true;
}

bool QtOAuthFlow::start(const Request& request, Handlers handlers) {
    if (m_replyHandler)
        return false;
    // The redirect comes back to this machine only, never to an address other hosts can reach.
    m_replyHandler = std::make_unique<QOAuthHttpServerReplyHandler>(QHostAddress(QHostAddress::LocalHost),
                                                                    request.redirectPort);
    if (!m_replyHandler->isListening()) {
        m_replyHandler.reset();
        return false;
    }
    m_handlers = std::move(handlers);
    m_replyHandler->setCallbackText(request.callbackText);
    // Connected before the flow takes the handler, so that the caller sees a redirect first.
    QObject::connect(m_replyHandler.get(), &QAbstractOAuthReplyHandler::callbackReceived,
                     m_replyHandler.get(), [this](const QVariantMap& values) {
                         if (!m_closed && m_handlers.redirected)
                             m_handlers.redirected(values);
                     });

    m_flow = std::make_unique<QOAuth2AuthorizationCodeFlow>(m_network.get());
    m_flow->setAuthorizationUrl(request.authorizationUrl);
    m_flow->setAccessTokenUrl(request.tokenUrl);
    m_flow->setClientIdentifier(request.clientId);
    m_flow->setScope(request.scope);
    m_flow->setReplyHandler(m_replyHandler.get());
    m_flow->setModifyParametersFunction(
        [challenge = request.codeChallenge, verifier = request.codeVerifier](
            QAbstractOAuth::Stage stage, QMultiMap<QString, QVariant>* parameters) {
            if (stage == QAbstractOAuth::Stage::RequestingAuthorization) {
                parameters->replace(QStringLiteral("code_challenge"), challenge);
                parameters->replace(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
            } else if (stage == QAbstractOAuth::Stage::RequestingAccessToken) {
                parameters->replace(QStringLiteral("code_verifier"), verifier);
            }
        });
    QObject::connect(m_flow.get(), &QAbstractOAuth::authorizeWithBrowser, m_flow.get(),
                     [this](const QUrl& url) {
                         if (!m_closed && m_handlers.openBrowser)
                             m_handlers.openBrowser(url);
                     });
    QObject::connect(m_flow.get(), &QAbstractOAuth::granted, m_flow.get(), [this] {
        if (!m_closed && m_handlers.granted)
            m_handlers.granted(m_flow->token());
    });
    QObject::connect(
        m_network.get(), &QNetworkAccessManager::finished, m_network.get(), [this](QNetworkReply* reply) {
            if (m_closed || !m_handlers.answered)
                return;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            m_handlers.answered(reply->url(), status, reply->error() != QNetworkReply::NoError);
        });
    m_flow->grant();
    return true;
}

QString QtOAuthFlow::state() const {
    return m_flow ? m_flow->state() : QString();
}

void QtOAuthFlow::close() {
    m_closed = true;
    if (m_replyHandler)
        m_replyHandler->close();
}

extern "C" __attribute__((visibility("default"))) OAuthFlow* tdl_create_oauth_flow() {
    return new QtOAuthFlow();
}

TDL_MODULE_INTERFACE_VERSION(kOAuthInterfaceVersion)
