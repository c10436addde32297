#pragma once

#include <QString>

#include <functional>

class QObject;

// What the services show or open on the screen: toasts, the language of their texts and the
// screens that the password-reset steps move to. The frame installs the real toast overlay and
// navigator; until then (and in tests) the hooks below receive the calls.
class ServiceUi {
public:
    enum class Move { Push, Replace };
    struct Navigation {
        Move move = Move::Push;
        QString screen;   // class name of the screen, e.g. "ResetPasswordTwoDesktop"
        QString argument; // the e-mail address the screen is built with, where it takes one
    };
    using ToastHook = std::function<void(QObject* context, const QString& text)>;
    using NavigationHook = std::function<void(QObject* context, const Navigation& navigation)>;
    using FrenchTest = std::function<bool(QObject* context)>;

    static void showToast(QObject* context, const QString& text);
    static void navigate(QObject* context, const Navigation& navigation);
    // True when the current localisation is the French one.
    static bool isFrench(QObject* context);
    // "Something went wrong" / "Quelque chose s'est mal passé".
    static QString genericFailure(QObject* context);

    static void setToastHook(ToastHook hook);
    static void setNavigationHook(NavigationHook hook);
    static void setFrenchTest(FrenchTest test);
};
