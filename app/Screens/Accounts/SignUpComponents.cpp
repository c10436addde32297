/*
 * Builds the compact sign-up form: e-mail, user name, password with a show/hide eye, phone, a
 * terms tick box, and back and next buttons. next() validates every field, then requires the tick,
 * then starts the signUp coroutine unless the LoginProvider is already busy. After a successful
 * registration, the sign-in screen replaces the form's route. Every text that depends on the
 * language is set again inside keepTextsPicked.
 */
#include "SignUpComponents.h"

#include "CompactButton.h"
#include "Components/CustomTextField.h"
#include "Components/ShowToast.h"
#include "Providers/LoginProvider.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Navigator.h"
#include "SignInScreen.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"
#include "l10n/AppLocalizations.h"

#include "Components/Styles.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The telephone sign at the start of the phone field.
QIcon phoneIcon() {
    // The glyph is drawn in grey at 24 px, centred on a transparent 32x32 pixmap, so only the sign
    // shows against the field.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(QColor(0xFF7A7A7A));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(QChar(0x260E)));
    return QIcon(pixmap);
}

// Creates a field from a hint and a validator, named so it can be found by object name.
CustomTextField* signUpField(const QString& hint, std::function<std::optional<QString>(const QString&)> rule,
                             const char* name) {
    FieldOptions options;
    options.hintText = hint;
    options.validator = std::move(rule);
    auto* created = new CustomTextField(options);
    created->setObjectName(QString::fromLatin1(name));
    return created;
}
} // namespace

SignUpComponents::SignUpComponents(QWidget* parent) : CompactAccountPage(parent) {
    setObjectName(QStringLiteral("SignUpComponents"));
    // Picks the English or French literal according to this page's localisation; it is used for
    // texts that have no shared entry.
    const auto pick = [this](const char* english, const char* french) {
        return AppLocalizations::pick(this, QString::fromUtf8(english), QString::fromUtf8(french));
    };
    // The hints are empty here because the keepTextsPicked callback sets the placeholders.
    m_email = signUpField(QString(), AccountFieldRules::compactEmail, "emailField");
    m_userName = signUpField(QString(), AccountFieldRules::userName, "userNameField");

    // m_hidePassword starts true, matching password.obscure, so the first tap reveals the text.
    // The field and the eye icon are updated from the same flag.
    m_eye = new EyeToggle([this] {
        m_hidePassword = !m_hidePassword;
        m_password->setObscure(m_hidePassword);
        m_eye->showHidden(m_hidePassword);
    });
    FieldOptions password;
    password.validator = AccountFieldRules::compactPassword;
    password.obscure = true;
    password.suffix = m_eye;
    m_password = new CustomTextField(password);
    m_password->setObjectName(QStringLiteral("passwordField"));

    FieldOptions phone;
    phone.hintText = QStringLiteral("+1(000) - 000 - 00 -00");
    phone.validator = AccountFieldRules::phone;
    phone.prefixIcon = phoneIcon();
    phone.keyboardAction = FieldOptions::KeyboardAction::Done;
    m_phone = new CustomTextField(phone);
    m_phone->setObjectName(QStringLiteral("phoneField"));

    m_terms = new QCheckBox();
    m_terms->setObjectName(QStringLiteral("termsBox"));
    // The tick box in the accent colour, as on the desktop form (the style's own box is lost on
    // the dark theme's background), 1.2 times its usual size.
    m_terms->setStyleSheet(Styles::accentCheckBox(17));
    // next() reads m_termsAccepted rather than the box itself, so the flag must follow every
    // toggle.
    connect(m_terms, &QCheckBox::toggled, this, [this](bool checked) {
        m_termsAccepted = checked;
        update();
    });
    auto* termsText = new QLabel();
    // Plain text keeps the line break in the terms string literal instead of reading it as markup.
    termsText->setTextFormat(Qt::PlainText);
    termsText->setWordWrap(true);
    auto* termsRow = new QHBoxLayout();
    termsRow->setSpacing(8);
    termsRow->addWidget(m_terms, 0, Qt::AlignTop);
    termsRow->addWidget(termsText, 1);

    m_back = CompactButton::back(this);
    m_next = CompactButton::next(QString(), [this] { next(); });
    // The callback captures termsText as a raw pointer. It stays valid only because the label
    // lives inside this page's layout.
    keepTextsPicked([this, pick, termsText] {
        setHeading(pick("Sign Up", "S'inscrire"));
        setPrompt(pick("Please fill up your", "veuillez remplir votre"), QStringLiteral(" info"));
        m_email->lineEdit()->setPlaceholderText(AccountTexts::emailHint.text(this));
        m_userName->lineEdit()->setPlaceholderText(AccountTexts::userName.text(this));
        m_password->lineEdit()->setPlaceholderText(AccountTexts::password.text(this));
        termsText->setText(pick("By proceeding, you agree to the Terms and Conditions\nand Privacy Policy",
                                "En continuant, vous acceptez les Termes et Conditions\net politique de "
                                "confidentialité"));
        m_next->setText(AccountTexts::nextButton.text(this));
    });

    // The fields appear in this order, above the terms row and the buttons.
    for (CustomTextField* field : {m_email, m_userName, m_password, m_phone})
        content()->addWidget(field);
    content()->addLayout(termsRow);
    content()->addLayout(buttonRow(m_back, withSpinner(m_next)));
    setBackgroundPicture(QStringLiteral("assets/images/signupBackground.png"), 0.29);
}

void SignUpComponents::next() {
    // Every field shows its message at once.
    bool valid = true;
    // validate() comes before && so that it runs on every field even after one has failed.
    // Swapping the operands would short-circuit and hide the later messages.
    for (CustomTextField* field : {m_email, m_userName, m_password, m_phone})
        valid = field->validate() && valid;
    if (!valid)
        return;
    // The terms are checked only when all fields are valid; a missing tick shows a toast and
    // stops.
    if (!m_termsAccepted) {
        ShowToast::showToast(AccountTexts::acceptTerms.text(this));
        return;
    }
    LoginProvider* holder = loginProvider();
    if (!holder || holder->loader)
        return;
    // The arguments follow signUp's order: phone, email, name, then password.
    signUp(m_phone->text(), m_email->text(), m_userName->text(), m_password->text());
}

QCoro::Task<> SignUpComponents::signUp(QString phone, QString email, QString name, QString password) {
    QPointer<SignUpComponents> self(this);
    // A failed registration leaves the user on the form.
    const bool registered = co_await loginProvider()->signUp(phone, email, name, password);
    if (!registered)
        co_return;
    // The new account signs in like any other: the sign-in screen takes the form's place.
    if (self)
        Navigator::replaceRouteOf(self, new SignInScreen());
    // Shown also when the form was closed meanwhile: the account exists.
    ShowToast::showToast(QString::fromUtf8(AccountTexts::registerSuccessfully));
}
