/*
 * Builds and runs the desktop sign-up form: six validated fields in two columns beside a logo, a
 * terms checkbox, and back and next buttons over a background image. Pressing next validates every
 * field, requires the checkbox, then calls the login provider's signUp through a coroutine.
 * Meanwhile the next button's slot shows a spinner driven by the provider's loader flag. The
 * provider is looked up lazily in listen(), which is retried on parent change and show; after a
 * successful registration the login screen replaces this one.
 */
#include "SignupScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/ShowToast.h"
#include "Components/SpinnerSlot.h"
#include "Components/Styles.h"
#include "LoginScreenDesktop.h"
#include "Providers/LoginProvider.h"
#include "Providers/Providers.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Accounts/FormButton.h"
#include "Shared/Info/CustomAppLogoDesktop.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"
#include "Utils/AppPaths.h"
#include "l10n/AccountTexts.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

SignupScreenDesktop::SignupScreenDesktop(QWidget* parent)
    : ThemedPage(parent),
      m_background(AppPaths::asset(QStringLiteral("assets/images/signupDesktopBackground.png"))) {
    setObjectName(QStringLiteral("SignupScreenDesktop"));
    m_title = new QLabel(QStringLiteral("Create an account"));
    m_fillUp = new QLabel(QStringLiteral("Please fill up your"));
    m_info = new QLabel(QStringLiteral(" info"));
    for (QLabel* label : {m_fillUp, m_info})
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));

    using namespace AccountFieldRules;
    m_firstName = field(QStringLiteral("First Name"), firstName);
    m_lastName = field(QStringLiteral("Last Name"), lastName);
    m_email = field(QStringLiteral("Email"), signUpEmail);
    m_phone = field(QStringLiteral("+1 (000) - 000 -00 -00"), phone);
    // The password and confirmation rules each read the other field's current text. The lambdas
    // run only at validation time, so m_confirm, still null at this point, is read only after it
    // is set.
    m_password = field(
        QStringLiteral("Password"),
        [this](const QString& text) { return signUpPassword(text, m_confirm->text()); }, true);
    m_confirm = field(
        QStringLiteral("Confirm Password"),
        [this](const QString& text) { return confirmPassword(text, m_password->text()); }, true);
    m_firstName->setObjectName(QStringLiteral("firstNameField"));
    m_lastName->setObjectName(QStringLiteral("lastNameField"));
    m_email->setObjectName(QStringLiteral("emailField"));
    m_phone->setObjectName(QStringLiteral("phoneField"));
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_confirm->setObjectName(QStringLiteral("confirmPasswordField"));

    m_terms = new QCheckBox();
    m_terms->setObjectName(QStringLiteral("termsBox"));
    // The checkbox state is mirrored into m_termsAccepted, which next() checks before registering.
    connect(m_terms, &QCheckBox::toggled, this, [this](bool checked) {
        m_termsAccepted = checked;
        update();
    });
    m_termsText =
        new QLabel(QStringLiteral("By proceeding, you agree to the Terms and Conditions and Privacy Policy"));
    m_termsText->setWordWrap(true);
    auto* termsRow = new QHBoxLayout();
    termsRow->setSpacing(6);
    termsRow->addWidget(m_terms, 0, Qt::AlignTop);
    termsRow->addWidget(m_termsText, 1);

    m_back = FormButton::back(this);
    m_next = FormButton::next([this] { next(); });
    // The next button sits inside a SpinnerSlot, which showLoader() switches to loading while the
    // provider works.
    m_nextSlot = new SpinnerSlot(m_next);
    m_buttons = new QWidget();
    auto* buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    buttons->addWidget(m_nextSlot);

    auto* prompt = new QHBoxLayout();
    prompt->setSpacing(0);
    prompt->addWidget(m_fillUp);
    prompt->addWidget(m_info);
    prompt->addStretch(1);

    // The left column holds first name, e-mail and password, with the terms row and the buttons;
    // the stretches above and below centre it vertically.
    auto* left = new QVBoxLayout();
    left->addStretch(1);
    left->addWidget(m_title);
    left->addLayout(prompt);
    left->addSpacing(12);
    left->addWidget(m_firstName);
    left->addWidget(m_email);
    left->addWidget(m_password);
    left->addLayout(termsRow);
    left->addSpacing(8);
    left->addWidget(m_buttons);
    left->addStretch(1);

    auto* middle = new QVBoxLayout();
    middle->addStretch(1);
    middle->addWidget(m_lastName);
    middle->addWidget(m_phone);
    middle->addWidget(m_confirm);
    middle->addStretch(1);
    // Level with the left column's fields.
    middle->setContentsMargins(0, 0, 0, 0);

    auto* right = new QVBoxLayout();
    right->addStretch(1);
    right->addWidget(new CustomAppLogoDesktop(), 0, Qt::AlignRight);
    right->addSpacing(40);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(40, 0, 40, 0);
    columns->addStretch(1);
    columns->addLayout(left);
    columns->addStretch(1);
    columns->addLayout(middle);
    columns->addStretch(1);
    columns->addLayout(right);
    // Applies sizes and colours once every widget exists, then tries to reach the provider;
    // listen() may find none until the page has a parent.
    windowResized();
    themeChanged();
    listen();
}

// Creates one narrow, tall field with the given hint and rule. A password field also gets an
// EyeToggle suffix, kept in m_eyes so that windowResized can size its icon.
CustomTextFieldDesktop* SignupScreenDesktop::field(const QString& hint,
                                                   std::function<std::optional<QString>(const QString&)> rule,
                                                   bool password) {
    FieldOptions options;
    options.hintText = hint;
    options.validator = std::move(rule);
    options.narrow = true;
    options.tall = true;
    EyeToggle* eye = nullptr;
    if (password) {
        // Masked like every password field, with a reveal toggle of its own.
        options.obscure = true;
        eye = new EyeToggle({});
        options.suffix = eye;
        m_eyes << eye;
    }
    auto* created = new CustomTextFieldDesktop(options);
    if (eye)
        eye->setAction([created, eye] {
            eye->showHidden(!eye->showsHidden());
            created->setObscure(eye->showsHidden());
        });
    return created;
}

void SignupScreenDesktop::next() {
    // Every field shows its message at once.
    bool valid = true;
    // validate() is written before && valid, so it runs for every field even after one has failed;
    // a single false makes valid false.
    for (CustomTextFieldDesktop* f : {m_firstName, m_email, m_password, m_lastName, m_phone, m_confirm})
        valid = f->validate() && valid;
    if (!valid)
        return;
    if (!m_termsAccepted) {
        ShowToast::showToast(AccountTexts::acceptTerms.text(this));
        return;
    }
    // A press is ignored when there is no provider or when it is already loading.
    if (!m_login || m_login->loader)
        return;
    // The full name joins first and last name with one space: "Jane" and "Doe" give "Jane Doe".
    // The returned task is not awaited.
    signUpDesktop(m_phone->text(), m_email->text(),
                  m_firstName->text() + QLatin1Char(' ') + m_lastName->text(), m_password->text());
}

QCoro::Task<> SignupScreenDesktop::signUpDesktop(QString phone, QString email, QString name,
                                                 QString password) {
    // The QPointer turns null if the screen is destroyed during the await, so the navigation after
    // it runs only while the screen still exists.
    QPointer<SignupScreenDesktop> self(this);
    const bool registered = co_await m_login->signUp(phone, email, name, password);
    if (!registered)
        co_return;
    if (self) {
        if (Navigator* navigator = Navigator::ofTopRoute(self))
            navigator->pushReplacement(new LoginScreenDesktop());
    }
    // Shown also when the screen was closed meanwhile: the account exists.
    ShowToast::showToast(QString::fromUtf8(AccountTexts::registerSuccessfully));
}

// Connects to the provider at most once. m_login stays unset until Providers::of finds providers
// from this widget, which is why event() repeats the call on parent change and on show.
void SignupScreenDesktop::listen() {
    if (m_login)
        return;
    if (Providers* providers = Providers::of(this)) {
        m_login = providers->get<LoginProvider>();
        connect(m_login, &LoginProvider::notified, this, [this] { showLoader(); });
        showLoader();
    }
}

// Shows the spinner only when a provider is known and its loader flag is set.
void SignupScreenDesktop::showLoader() {
    m_nextSlot->setLoading(m_login && m_login->loader);
}

bool SignupScreenDesktop::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        listen();
    return ThemedPage::event(event);
}

// Returns early while the labels do not exist yet. Sizes scale with W(): a W() of 1600 gives
// outfit size 32 for the title and px(400) for the button row.
void SignupScreenDesktop::windowResized() {
    if (!m_title)
        return;
    m_title->setFont(AppFonts::outfit(0.02 * W(), QFont::DemiBold));
    m_fillUp->setFont(AppFonts::outfit(0.01 * W()));
    m_info->setFont(AppFonts::outfit(0.01 * W(), QFont::Bold));
    m_termsText->setFont(AppFonts::outfit(0.008 * W()));
    m_termsText->setFixedWidth(px(0.22 * W()));
    m_buttons->setFixedWidth(px(0.25 * W()));
    for (EyeToggle* eye : m_eyes)
        eye->setIconSize(px(0.014 * W()));
}

void SignupScreenDesktop::themeChanged() {
    const QString text = isDark() ? QStringLiteral("#FFFBF6") : QStringLiteral("#222227");
    if (m_title) {
        m_title->setStyleSheet(QStringLiteral("color: %1;").arg(text));
        m_termsText->setStyleSheet(QStringLiteral("color: %1;").arg(text));
        m_terms->setStyleSheet(Styles::accentCheckBox());
    }
}

// Draws the background image over the base painting, at full width, with its top edge at 0.15 ×
// H(): an H() of 1000 puts it at 150. A null image draws nothing.
void SignupScreenDesktop::paintEvent(QPaintEvent* event) {
    ThemedPage::paintEvent(event);
    if (m_background.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRect(0, qRound(0.15 * H()), width(), height()), m_background);
}
