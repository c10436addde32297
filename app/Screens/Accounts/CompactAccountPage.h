#pragma once

#include "Components/FieldOptions.h"
#include "Components/ThemedPage.h"

#include <functional>
#include <vector>

class CustomTextField;
class EyeToggle;
class FootPicture;
class LoginProvider;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SignInFormLink;

// The frame of the compact sign-in, sign-up and reset screens: on the theme's primary colour, a
// scrollable column (as wide as a phone's screen at most, centred in a wider window) holding the
// logo, a gap of 4 % of the window's height, the heading, a two-part prompt in the accent colour
// and the screen's fields and buttons; a decorative picture may fill the bottom of the page at full
// width, below the column and never under it. Sizes the compact layout gives as fractions of the
// window's width are fractions of the column's width.
class CompactAccountPage : public ThemedPage {
    Q_OBJECT
public:
    explicit CompactAccountPage(QWidget* parent = nullptr);

    // The width of the compact column in the window that holds widget.
    static qreal columnWidth(const QWidget* widget);
    // The width left for the fields and buttons inside the column's side margins.
    static qreal contentWidth(const QWidget* widget);
    qreal CW() const { return columnWidth(this); }

    QLabel* heading() const { return m_heading; }
    // The frame's holder of the sign-in roads, once the page is in the frame.
    LoginProvider* loginProvider();

protected:
    // The heading (hidden when empty) and the prompt's two parts, the second bold.
    void setHeading(const QString& heading, qreal widthFraction = 0.07);
    void setPrompt(const QString& prompt, const QString& boldPrompt);
    // A word-wrapped line of the accent-coloured explanation, added to content().
    QLabel* addText(const QString& text, bool bold = false, bool accent = true);
    QVBoxLayout* content() const { return m_content; }
    // Two buttons side by side, the first on the left, the second on the right.
    QHBoxLayout* buttonRow(QWidget* left, QWidget* right);
    // A button that a spinner replaces while the sign-in holder's request flag is set.
    QWidget* withSpinner(QWidget* button);
    // The password field of a sign-in screen: hidden while the sign-in holder's hide flag is set,
    // with the eye that flips it.
    CustomTextField* makeSignInPasswordField(FieldOptions options);
    // The picture over the bottom of the page at full width; heightFraction 0 keeps its
    // proportions, another value makes it that fraction of the window's height.
    void setBackgroundPicture(const QString& asset, qreal heightFraction = 0);
    // Called whenever the sign-in holder notifies (the spinners and the sign-in eye follow it).
    virtual void loginChanged() {}
    // Runs pick now and again whenever the localisation changes: it sets the screen's texts that
    // have an English and a French form.
    void keepTextsPicked(std::function<void()> pick);

    void windowResized() override;

private:
    QScrollArea* m_scroll;
    QWidget* m_column;
    QWidget* m_logoGap;
    QLabel* m_heading;
    QLabel* m_prompt;
    QLabel* m_boldPrompt;
    QVBoxLayout* m_content;
    qreal m_headingFraction = 0.07;
    FootPicture* m_picture;
    qreal m_pictureFraction = 0;
    SignInFormLink* m_link;
    QList<QPair<QLabel*, bool>> m_texts;
    EyeToggle* m_signInEye = nullptr;
};
