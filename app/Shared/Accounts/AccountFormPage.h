#pragma once

#include "Components/FieldOptions.h"
#include "Components/ThemedPage.h"

class CustomAppLogoDesktop;
class CustomTextFieldDesktop;
class EyeToggle;
class LoginProvider;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SignInFormLink;
class WelcomeWidgetDesktop;

// The frame of the desktop sign-in and reset screens: the welcome picture over the left of the
// window and, from half the window's width, a column 30 % of it wide holding a flexible gap, the
// heading, a prompt in the accent colour, the screen's fields and buttons, a flexible gap, the
// small logo and a gap of 7 % of the window's height. The column lies on the (light) picture in
// both themes, so its texts keep dark colours.
class AccountFormPage : public ThemedPage {
    Q_OBJECT
public:
    explicit AccountFormPage(bool welcomePicture = true, QWidget* parent = nullptr);

    QLabel* heading() const { return m_heading; }
    // The frame's holder of the sign-in roads, once the page is in the frame.
    LoginProvider* loginProvider();

protected:
    // The heading (none when empty) and the two parts of the prompt, the second in bold.
    void setTexts(const QString& heading, const QString& prompt, const QString& boldPrompt);
    // A line of the accent-coloured explanation under the heading, word-wrapped, added to content().
    QLabel* addText(const QString& text, bool bold = false);
    // The row of "Back" (outlined, closes the screen) and the screen's filled button.
    QHBoxLayout* buttonRow(QWidget* back, QWidget* forward);
    // Where the screen puts its fields and buttons.
    QVBoxLayout* content() const { return m_content; }
    // The password field of a sign-in screen: masked while the sign-in holder's hide flag is set,
    // with the eye that flips it; Enter runs submit.
    CustomTextFieldDesktop* makeSignInPasswordField(FieldOptions options, std::function<void()> submit);
    EyeToggle* signInEye() const { return m_signInEye; }
    // A button that a spinner replaces while the sign-in holder's request flag is set.
    QWidget* withSpinner(QWidget* button);
    // Called whenever the sign-in holder notifies (the spinners follow it already).
    virtual void loginChanged() {}

    void windowResized() override;
    void resizeEvent(QResizeEvent* event) override;

    QLabel* m_promptLabel;
    QLabel* m_boldPromptLabel;

private:
    void place();
    void fitText(QLabel* label, bool bold);

    WelcomeWidgetDesktop* m_welcome;
    QWidget* m_column;
    QLabel* m_heading;
    QVBoxLayout* m_content;
    QWidget* m_bottomGap;
    CustomAppLogoDesktop* m_logo;
    SignInFormLink* m_link;
    QList<QPair<QLabel*, bool>> m_texts;
    EyeToggle* m_signInEye = nullptr;
};
