#include "QtOAuthFlow.h"

#include "LoopbackRedirectListener.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>

namespace {
QLoggingCategory::CategoryFilter g_otherFilter = nullptr;

// Qt's authorisation flow writes the authorisation address, with the sign-in's state, to its
// debug lines: they stay off, whatever the rules say.
void quietAuthorisationFlow(QLoggingCategory* category) {
    if (g_otherFilter)
        g_otherFilter(category);
    if (qstrncmp(category->categoryName(), "qt.networkauth", 14) == 0)
        category->setEnabled(QtDebugMsg, false);
}
} // namespace

QtOAuthFlow::QtOAuthFlow() : m_network(std::make_unique<QNetworkAccessManager>()) {
    // The module stays loaded for the rest of the process, and with it the filter.
    static const bool quiet = [] {
        g_otherFilter = QLoggingCategory::installFilter(quietAuthorisationFlow);
        return true;
    }();
    Q_UNUSED(quiet);
}

QtOAuthFlow::~QtOAuthFlow() {
    // Replies aborted while the members go must not reach the caller, which is going too.
    m_closed = true;
}

bool QtOAuthFlow::start(const Request& request, Handlers handlers) {
    if (m_replyHandler)
        return false;
    m_handlers = std::move(handlers);
    // The caller sees the redirect first and writes the page the browser shows for it.
    m_replyHandler =
        std::make_unique<LoopbackRedirectListener>(request.state, [this](const QVariantMap& values) {
            return !m_closed && m_handlers.redirected ? m_handlers.redirected(values) : QString();
        });
    if (!m_replyHandler->listen(request.redirectPort)) {
        m_replyHandler.reset();
        return false;
    }

    m_flow = std::make_unique<QOAuth2AuthorizationCodeFlow>(m_network.get());
    m_flow->setAuthorizationUrl(request.authorizationUrl);
    m_flow->setAccessTokenUrl(request.tokenUrl);
    m_flow->setClientIdentifier(request.clientId);
    m_flow->setScope(request.scope);
    m_flow->setState(request.state);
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
    // The answer of the token endpoint as read: the flow itself is granted only with a token that
    // is not empty, and cannot tell an empty token from none.
    QObject::connect(m_replyHandler.get(), &QAbstractOAuthReplyHandler::tokensReceived, m_flow.get(),
                     [this](const QVariantMap& values) {
                         if (m_closed || !m_handlers.tokenAnswered)
                             return;
                         const QVariant token = values.value(QStringLiteral("access_token"));
                         m_handlers.tokenAnswered(token.typeId() == QMetaType::QString
                                                      ? std::optional<QString>(token.toString())
                                                      : std::nullopt);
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

void QtOAuthFlow::close() {
    m_closed = true;
    if (m_replyHandler)
        m_replyHandler->close();
}

extern "C" __attribute__((visibility("default"))) OAuthFlow* tdl_create_oauth_flow() {
    return new QtOAuthFlow();
}

TDL_MODULE_INTERFACE_VERSION(kOAuthInterfaceVersion)
