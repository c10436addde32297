#pragma once

#include "Modules/OAuthFlow.h"

#include <memory>

class QNetworkAccessManager;
class QOAuth2AuthorizationCodeFlow;
class LoopbackRedirectListener;

// The sign-in transport through Qt Network Authorization: QOAuth2AuthorizationCodeFlow with a
// redirect listener of our own on the loopback address.
class QtOAuthFlow : public OAuthFlow {
public:
    QtOAuthFlow();
    ~QtOAuthFlow() override;

    bool start(const Request& request, Handlers handlers) override;
    void close() override;

private:
    Handlers m_handlers;
    bool m_closed = false;
    // Declared so that the flow goes first and the manager last: each uses the ones below it.
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<LoopbackRedirectListener> m_replyHandler;
    std::unique_ptr<QOAuth2AuthorizationCodeFlow> m_flow;
};
