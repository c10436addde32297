/*
 * Builds the consumer password step for an e-mail address given earlier. It holds the address in a
 * disabled field, a password field, a forgot-password link that pushes ResetPasswordOneDesktop,
 * and Back and Next buttons. pickTexts() sets the texts and runs again on a language change;
 * windowResized() rescales the link's font and box to the window width. next() validates the
 * password and, while no request is loading, starts signIn(). signIn() pushes the loading screen
 * once the user is signed in, if the page is still under a navigator.
 */
#include "B2CLoginScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/TapArea.h"
#include "Providers/LoginProvider.h"
#include "ResetPasswordOneDesktop.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

B2CLoginScreenDesktop::B2CLoginScreenDesktop(QString email, QWidget* parent)
    : AccountFormPage(true, parent), m_emailAddress(std::move(email)) {
    setObjectName(QStringLiteral("B2CLoginScreenDesktop"));

    FieldOptions address;
    // The address is given as the hint of a disabled field, so it is shown but cannot be edited.
    address.hintText = m_emailAddress;
    address.enabled = false;
    address.narrow = true;
    m_emailField = new CustomTextFieldDesktop(address);

    FieldOptions password;
    password.hintText = AccountTexts::passwordHint.text(this);
    password.validator = AccountFieldRules::signInPassword;
    password.autofocus = true;
    m_password = makeSignInPasswordField(password, [this] { next(); });

    m_forgot = new TapArea([this] {
        if (Navigator* navigator = Navigator::ofTopRoute(this))
            navigator->push(new ResetPasswordOneDesktop());
    });
    m_forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
    m_forgot->setCursor(Qt::PointingHandCursor);
    m_forgotText = new QLabel(QStringLiteral("Forgot Password?"), m_forgot);
    m_forgotText->setStyleSheet(QStringLiteral("color: #7A7A7A;"));
    auto* forgotRow = new QHBoxLayout(m_forgot);
    forgotRow->setContentsMargins(0, 0, 0, 0);
    forgotRow->addWidget(m_forgotText);

    m_back = FormButton::back(this);
    m_next = FormButton::next([this] { next(); });

    auto* forgotLine = new QHBoxLayout();
    forgotLine->setContentsMargins(0, 0, 0, 0);
    forgotLine->addWidget(m_forgot);
    auto* forgotBox = new QWidget();
    forgotBox->setLayout(forgotLine);
    // The box takes a quarter of the window width, and the stretch inserted at the front pushes
    // the link to the box's right edge. windowResized() keeps that width current.
    forgotBox->setFixedWidth(px(0.25 * W()));
    forgotLine->insertStretch(0, 1);

    content()->addWidget(m_emailField);
    content()->addWidget(m_password);
    content()->addWidget(forgotBox, 0, Qt::AlignLeft);
    content()->addLayout(buttonRow(m_back, withSpinner(m_next)));
    pickTexts();
    windowResized();
}

void B2CLoginScreenDesktop::pickTexts() {
    setTexts(QStringLiteral("Log in"), AccountTexts::pleaseEnterYour.text(this),
             AccountTexts::password.text(this));
    m_password->lineEdit()->setPlaceholderText(AccountTexts::passwordHint.text(this));
}

void B2CLoginScreenDesktop::changeEvent(QEvent* event) {
    AccountFormPage::changeEvent(event);
    // pickTexts() uses m_password, so a language change before the field exists is ignored.
    if (event->type() == QEvent::LanguageChange && m_password)
        pickTexts();
}

void B2CLoginScreenDesktop::windowResized() {
    AccountFormPage::windowResized();
    // Ignored until the link label exists; the constructor calls this once the widgets are built.
    if (!m_forgotText)
        return;
    m_forgotText->setFont(AppFonts::outfit(0.009 * W()));
    if (QWidget* box = m_forgot->parentWidget())
        box->setFixedWidth(px(0.25 * W()));
}

void B2CLoginScreenDesktop::next() {
    LoginProvider* login = loginProvider();
    // Unlike the institution form, no auth-state address is needed here: a valid password and an
    // idle provider are enough.
    if (!m_password->validate() || !login || login->loader)
        return;
    signIn(m_password->text());
}

QCoro::Task<> B2CLoginScreenDesktop::signIn(QString password) {
    QPointer<B2CLoginScreenDesktop> self(this);
    // Named first: a temporary inside the co_await would be destroyed twice by this compiler.
    auto signingIn = loginProvider()->b2CLoginServices(
        password, m_emailAddress, [self] { return self && Navigator::ofTopRoute(self); });
    const LoginProvider::SignIn outcome = co_await std::move(signingIn);
    // The navigator is looked up after the await, since the page may have been closed meanwhile.
    // The loading screen is then pushed above this page instead of replacing it.
    Navigator* navigator = self ? Navigator::ofTopRoute(self) : nullptr;
    if (navigator && outcome == LoginProvider::SignIn::SignedIn)
        navigator->pushNamed(RouteNames::loadingScreenDesktop);
}
