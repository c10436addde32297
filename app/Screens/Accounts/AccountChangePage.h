#pragma once

#include "Components/ThemedPage.h"

#include <QList>
#include <QPointer>

class CustomBookShelfAppBar;
class QLabel;
class QVBoxLayout;
class SpinnerSlot;
class UserDataProvider;

// The frame of the compact e-mail and password changes: the top bar with its back arrow and theme
// switch, then a scrollable column with the logo (half the window's width), the title and what
// the screen adds. Buttons put in a spinner slot give way to the spinner while the account holder's
// request flag is set.
class AccountChangePage : public ThemedPage {
    Q_OBJECT
public:
    explicit AccountChangePage(const QString& title, QWidget* parent = nullptr);

    CustomBookShelfAppBar* appBar() const { return m_appBar; }
    // The frame's account holder, once the page is in the frame.
    UserDataProvider* userData();
    // True while a request of the account holder runs (a second one is refused).
    bool busy();

protected:
    QVBoxLayout* content() const { return m_content; }
    // A line of text followed by a word in bold, in the accent colour.
    QLabel* addPrompt(const QString& text, const QString& boldWord);
    QWidget* withSpinner(QWidget* button);
    // Called whenever the account holder notifies (the spinners follow it already).
    virtual void userChanged() {}
    bool event(QEvent* event) override;

private:
    void listen();
    void showLoader();

    CustomBookShelfAppBar* m_appBar;
    QVBoxLayout* m_content;
    QPointer<UserDataProvider> m_user;
    QList<SpinnerSlot*> m_spinnerSlots;
};
