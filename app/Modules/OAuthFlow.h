#pragma once

#include "ModuleInterface.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

// The transport of one OAuth authorisation code sign-in as the oauth module offers it: the
// redirect listener on the loopback address, the authorisation request and the token request.
// Judging what comes back is the caller's. Created, used and deleted on one thread, which runs
// an event loop; the handlers are called there.
class OAuthFlow {
public:
    struct Request {
        QUrl authorizationUrl;
        QUrl tokenUrl;
        QString clientId;
        QString scope;
        quint16 redirectPort = 0; // 0 for any free port
        QString state;            // sent with the authorisation request; the redirect must carry it
        QString codeChallenge;    // S256, sent with the authorisation request
        QString codeVerifier;     // sent with the token request
    };
    struct Handlers {
        // The authorisation page to open in the browser.
        std::function<void(const QUrl&)> openBrowser;
        // The values of the redirect of this sign-in, before the flow itself takes it; answers the
        // text of the page the browser then shows. Only a GET of the redirect address that carries
        // a code or an error and the request's state counts: every other request to the listener
        // is answered 404 and reported nowhere, and the listener stops after this one.
        std::function<QString(const QVariantMap&)> redirected;
        // Every answer the flow received: its address, HTTP status (0 without one) and whether
        // the request failed.
        std::function<void(const QUrl&, int, bool)> answered;
        // The token endpoint's answer was read: its access token (possibly empty), or nothing when
        // the answer holds none.
        std::function<void(const std::optional<QString>&)> tokenAnswered;
    };

    virtual ~OAuthFlow() = default;

    // Listens for the redirect on 127.0.0.1 and asks for the authorisation page; false, with
    // nothing started, when the redirect cannot be received.
    virtual bool start(const Request& request, Handlers handlers) = 0;
    // Stops listening; no handler is called afterwards.
    virtual void close() = 0;
};

// The oauth module's entry: a new flow, owned by the caller.
using CreateOAuthFlow = OAuthFlow* (*)();
inline constexpr const char* kOAuthModule = "oauth";
inline constexpr int kOAuthInterfaceVersion = 3;
inline constexpr const char* kCreateOAuthFlow = "tdl_create_oauth_flow";
