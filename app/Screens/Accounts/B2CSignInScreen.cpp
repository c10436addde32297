/*
 * Builds the personal-account password step on the compact frame: a disabled field showing the
 * address from the e-mail step, the password field with its eye, a forgot-password link, and Back
 * and Next buttons. Tapping Next and the keyboard's Done key both go through next(), which checks
 * the field and the login holder before starting signIn. signIn awaits the provider's B2C call and
 * pushes the loading screen when the outcome is a sign-in.
 */
#include "B2CSignInScreen.h"

#include "CompactButton.h"
#include "Components/AppFonts.h"
#include "Components/CustomTextField.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "ForgotPasswordScreen.h"
#include "Providers/LoginProvider.h"
#include "Screens/Shell/LoadingScreen.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

B2CSignInScreen::B2CSignInScreen(QString email, QWidget* parent)
    : CompactAccountPage(parent), m_emailAddress(std::move(email)) {
    setObjectName(QStringLiteral("B2CSignInScreen"));
    FieldOptions address;
    // The address appears only as the hint of a disabled field, so it cannot be edited here; this
    // same value is sent with the password.
    address.hintText = m_emailAddress;
    address.enabled = false;
    m_address = new CustomTextField(address);
    m_address->setObjectName(QStringLiteral("addressField"));

    FieldOptions password;
    password.validator = AccountFieldRules::signInPassword;
    password.autofocus = true;
    password.keyboardAction = FieldOptions::KeyboardAction::Done;
    // The keyboard's Done runs the same checks as the Next button, including the busy check.
    password.onSubmitted = [this](const QString&) { next(); };
    m_password = makeSignInPasswordField(password);
    // The lambda runs now and again on each language change, so the heading, prompt and
    // placeholder follow the localisation.
    keepTextsPicked([this] {
        setHeading(AccountTexts::logIn.text(this));
        setPrompt(AccountTexts::pleaseEnterYour.text(this), AccountTexts::password.text(this));
        m_password->lineEdit()->setPlaceholderText(AccountTexts::passwordHint.text(this));
    });

    m_forgot = new TapArea([this] {
        // Pushes only while this screen is found under a navigator's top route; otherwise the tap
        // does nothing.
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->push(new ForgotPasswordScreen());
    });
    m_forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
    m_forgot->setCursor(Qt::PointingHandCursor);
    m_forgotText = new QLabel(QStringLiteral("Forgot Password"), m_forgot);
    m_forgotText->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    auto* forgotRow = new QHBoxLayout(m_forgot);
    forgotRow->setContentsMargins(0, 0, 0, 0);
    forgotRow->addWidget(m_forgotText);

    m_back = CompactButton::back(this);
    // "Next" stays English in French.
    m_next = CompactButton::next(QStringLiteral("Next"), [this] { next(); });

    content()->addWidget(m_address);
    content()->addWidget(m_password);
    content()->addWidget(m_forgot, 0, Qt::AlignRight);
    // The spinner slot takes Next's place while the holder's request flag is set.
    content()->addLayout(buttonRow(m_back, withSpinner(m_next)));
    setBackgroundPicture(QStringLiteral("assets/images/welcomeBackground.png"));
    // This call reaches the override: inside the base constructor only the base version ran, which
    // leaves the forgot label at its default font.
    windowResized();
}

void B2CSignInScreen::windowResized() {
    CompactAccountPage::windowResized();
    // The label starts null and is created partway through the constructor; the guard skips it
    // until then. Its size is 3.5 % of the column, e.g. 16.8 in a 480-wide column.
    if (m_forgotText)
        m_forgotText->setFont(AppFonts::outfit(0.035 * CW(), QFont::Bold));
}

void B2CSignInScreen::next() {
    LoginProvider* holder = loginProvider();
    // Returns without signing in when the password fails its rule, when no holder is found, or
    // while holder->loader is set, so a second tap cannot start a second request.
    if (!m_password->validate() || !holder || holder->loader)
        return;
    // The task is started and not awaited; next() returns at its first suspension.
    signIn(m_password->text());
}

QCoro::Task<> B2CSignInScreen::signIn(QString password) {
    // The guarded pointer turns null if the screen is destroyed during the request, so the code
    // after co_await never uses a deleted screen.
    QPointer<B2CSignInScreen> self(this);
    // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
    auto signingIn = loginProvider()->b2CLoginServices(
        password, m_emailAddress, [self] { return self && Navigator::ofTopRoute(self); });
    // The callback lets the provider ask whether this screen still exists and sits under a
    // navigator while the request runs.
    const LoginProvider::SignIn outcome = co_await std::move(signingIn);
    Navigator* navigator = self ? Navigator::ofTopRoute(self) : nullptr;
    // Moves on only on SignedIn and only if the screen survives under a navigator; any other
    // outcome leaves the password screen as it is.
    if (navigator && outcome == LoginProvider::SignIn::SignedIn)
        navigator->push(new LoadingScreen(), {QStringLiteral("LoadingScreen"), {}});
}
