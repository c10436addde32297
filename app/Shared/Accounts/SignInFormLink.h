#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class EyeToggle;
class LoginProvider;
class OutlinedTextField;
class QWidget;
class SpinnerSlot;

// What the sign-in, sign-up and reset forms of both layouts take from the sign-in holder: the
// spinners that stand in for their buttons while its request flag is set, and the sign-in password
// field that its hide flag masks. The holder is found once the form lies in the frame; from then
// on every notification updates both and runs `changed`.
class SignInFormLink : public QObject {
    Q_OBJECT
public:
    SignInFormLink(QWidget* form, std::function<void()> changed);

    // The frame's holder of the sign-in roads, once the form is in the frame.
    LoginProvider* loginProvider();
    // A slot holding the button, where a spinner replaces it while the request flag is set.
    QWidget* withSpinner(QWidget* button);
    // The eye at the end of the sign-in password field: it flips the holder's hide flag.
    EyeToggle* makeEye();
    // The field masked while the holder's hide flag is set (and until the holder is found).
    void bindPassword(OutlinedTextField* field, EyeToggle* eye);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listen();
    void showLoader();
    void showPasswordState();

    QWidget* m_form;
    std::function<void()> m_changed;
    QPointer<LoginProvider> m_login;
    QList<SpinnerSlot*> m_spinnerSlots;
    OutlinedTextField* m_password = nullptr;
    EyeToggle* m_eye = nullptr;
};
