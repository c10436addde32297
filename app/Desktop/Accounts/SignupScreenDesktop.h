/*
 * Declares the sign-up page, with accessors for each field, the checkbox and both buttons.
 * Construction builds every widget, and next() drives validation and the registration coroutine.
 * listen() and showLoader() tie the next button's spinner to the login provider, and event()
 * retries listen() until a provider is found.
 */
#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

#include <qcoro/qcorotask.h>

class CustomProgressIndicator;
class CustomTextFieldDesktop;
class EyeToggle;
class FormButton;
class LoginProvider;
class QCheckBox;
class QLabel;
class SpinnerSlot;

// A new personal account: name, e-mail, phone and password, with the terms accepted. Registration
// does not sign in: the e-mail step takes this screen's place afterwards.
class SignupScreenDesktop : public ThemedPage {
    Q_OBJECT
public:
    explicit SignupScreenDesktop(QWidget* parent = nullptr);

    CustomTextFieldDesktop* firstNameField() const { return m_firstName; }
    CustomTextFieldDesktop* lastNameField() const { return m_lastName; }
    CustomTextFieldDesktop* emailField() const { return m_email; }
    CustomTextFieldDesktop* phoneField() const { return m_phone; }
    CustomTextFieldDesktop* passwordField() const { return m_password; }
    CustomTextFieldDesktop* confirmPasswordField() const { return m_confirm; }
    QCheckBox* termsBox() const { return m_terms; }
    FormButton* nextButton() const { return m_next; }
    FormButton* backButton() const { return m_back; }
    bool termsAccepted() const { return m_termsAccepted; }
    // Validates every field; then asks for the terms or starts the registration (not awaited).
    void next();

protected:
    void windowResized() override;
    void themeChanged() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Makes one validated field; passing true for password masks it and adds an eye toggle.
    CustomTextFieldDesktop* field(const QString& hint,
                                  std::function<std::optional<QString>(const QString&)> rule,
                                  bool password = false);
    // Awaits the provider's signUp and, on success, replaces this screen with the login screen.
    QCoro::Task<> signUpDesktop(QString phone, QString email, QString name, QString password);
    void listen();
    void showLoader();

    QPixmap m_background;
    // A QPointer, so it reads as null once the provider object is destroyed.
    QPointer<LoginProvider> m_login;
    // Follows the checkbox; it stays false until the box is ticked.
    bool m_termsAccepted = false;
    QLabel* m_title = nullptr;
    QLabel* m_fillUp = nullptr;
    QLabel* m_info = nullptr;
    QLabel* m_termsText = nullptr;
    CustomTextFieldDesktop* m_firstName = nullptr;
    CustomTextFieldDesktop* m_lastName = nullptr;
    CustomTextFieldDesktop* m_email = nullptr;
    CustomTextFieldDesktop* m_phone = nullptr;
    CustomTextFieldDesktop* m_password = nullptr;
    CustomTextFieldDesktop* m_confirm = nullptr;
    // The eye toggles of the two password fields, resized together.
    QList<EyeToggle*> m_eyes;
    QCheckBox* m_terms = nullptr;
    FormButton* m_back = nullptr;
    FormButton* m_next = nullptr;
    SpinnerSlot* m_nextSlot = nullptr;
    QWidget* m_buttons = nullptr;
};
