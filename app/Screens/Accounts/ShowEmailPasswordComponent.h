#pragma once

#include "Components/ThemedPage.h"

#include <QPointer>

class CustomBookShelfAppBar;
class UpdateCard;
class UserDataProvider;

// The e-mail and password card screen of the compact profile: the account's e-mail with the action
// that opens the e-mail change, and a password that is never shown with the action that opens the
// password change; a picture fills the rest.
class ShowEmailPasswordComponent : public ThemedPage {
    Q_OBJECT
public:
    explicit ShowEmailPasswordComponent(QWidget* parent = nullptr);

    CustomBookShelfAppBar* appBar() const { return m_appBar; }
    UpdateCard* emailCard() const { return m_emailCard; }
    UpdateCard* passwordCard() const { return m_passwordCard; }

protected:
    bool event(QEvent* event) override;

private:
    void listen();
    void rebuild();
    void open(QWidget* screen);

    QPointer<UserDataProvider> m_user;
    CustomBookShelfAppBar* m_appBar;
    UpdateCard* m_emailCard;
    UpdateCard* m_passwordCard;
};
