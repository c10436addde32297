#pragma once

#include <QString>

#include <functional>

class QObject;

// What the services show or open on the screen: toasts, the language of their texts and the
// screens that the password-reset steps move to.
class ServiceUi {
public:
    enum class Move { Push, Replace };
    struct Navigation {
        Move move = Move::Push;
        QString screen;   // class name of the screen, e.g. "ResetPasswordTwoDesktop"
        QString argument; // the e-mail address the screen is built with, where it takes one
    };
    using NavigationHook = std::function<void(QObject* context, const Navigation& navigation)>;

    static void showToast(const QString& text);
    // Opens the screen on the navigator around the context.
    static void navigate(QObject* context, const Navigation& navigation);
    // True when the current localisation at the context is the French one.
    static bool isFrench(QObject* context);
    // "Something went wrong" / "Quelque chose s'est mal passé".
    static QString genericFailure(QObject* context);

    // Replaces how navigate() opens screens (tests observe the moves through it).
    static void setNavigationHook(NavigationHook hook);
};
