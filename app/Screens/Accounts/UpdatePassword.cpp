/*
 * Second profile change screen: previous, new and confirmation password fields, each with its own
 * eye toggle, and an update button. The previous password has its own rule, while new and
 * confirmation are each checked against the other. update() validates all three and, unless busy,
 * sends the new and previous passwords. On Done it pops back to the card screen.
 */
#include "UpdatePassword.h"

#include "AccountChangeButton.h"
#include "Components/CustomTextField.h"
#include "Providers/UserDataProvider.h"
#include "Shared/Accounts/EyeToggle.h"
#include "Shared/Navigator.h"
#include "Utils/AccountFieldRules.h"
#include "l10n/AccountTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/ProfileTexts.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

UpdatePassword::UpdatePassword(QWidget* parent)
    : AccountChangePage(QString::fromUtf8(ProfileTexts::passwordUpdate), parent) {
    setObjectName(QStringLiteral("UpdatePassword"));
    const QString word = QString::fromUtf8(ProfileTexts::passwordWord);
    // Index i is cast to Field, so these three arrays and names must stay in the same order as the
    // Field values.
    const QString prompts[] = {QString::fromUtf8(ProfileTexts::yourPrevious),
                               QString::fromUtf8(ProfileTexts::yourNew),
                               QString::fromUtf8(ProfileTexts::yourConfirm)};
    const TextPair hints[] = {AccountTexts::password, ProfileTexts::newPassword,
                              ProfileTexts::confirmPassword};
    const char* names[] = {"previousField", "newField", "confirmationField"};
    for (int i = 0; i < 3; ++i) {
        const auto which = Field(i);
        // which is captured by value, so each eye flips only its own field.
        m_eyes[i] = new EyeToggle([this, which] { flip(which); });
        m_eyes[i]->setObjectName(QStringLiteral("eyeToggle"));
        FieldOptions options;
        options.obscure = true;
        options.suffix = m_eyes[i];
        // Only the last field ends input with Done; the first two step on with Next.
        options.keyboardAction =
            which == Confirmation ? FieldOptions::KeyboardAction::Done : FieldOptions::KeyboardAction::Next;
        if (which == Previous)
            options.validator = AccountFieldRules::previousPassword;
        else
            // The new password and its confirmation are each checked against the other.
            options.validator = [this, which](const QString& text) {
                // The other field may not have been created yet, so a null entry is compared as an
                // empty string.
                const CustomTextField* other = m_fields[which == New ? Confirmation : New];
                return AccountFieldRules::changedPassword(text, other ? other->text() : QString());
            };
        m_fields[i] = new CustomTextField(options);
        m_fields[i]->setObjectName(QString::fromLatin1(names[i]));
        PickedTexts::keepPlaceholder(m_fields[i]->lineEdit(), hints[i]);
        // Each prompt is added just before its field, so prompt and field alternate down the page.
        addPrompt(prompts[i], word);
        content()->addWidget(m_fields[i]);
    }
    // The lambda calls this class's update(), the submit step, not QWidget's repaint.
    m_update = new AccountChangeButton(AccountChangeButton::Kind::Filled, QString(), [this] { update(); });
    PickedTexts::keepText(m_update, ProfileTexts::updatePassword);
    m_update->setObjectName(QStringLiteral("updateButton"));
    content()->addSpacing(12);
    content()->addWidget(withSpinner(m_update));
    content()->addStretch(1);
}

// Each field keeps its own obscure flag, so the eye icon and the field's masking stay in step.
void UpdatePassword::flip(Field which) {
    m_obscure[which] = !m_obscure[which];
    m_fields[which]->setObscure(m_obscure[which]);
    m_eyes[which]->showHidden(m_obscure[which]);
}

void UpdatePassword::update() {
    // Every field shows its message at once.
    bool valid = true;
    // validate() comes first so that every field runs its check even after an earlier one has
    // failed.
    for (CustomTextField* field : m_fields)
        valid = field->validate() && valid;
    if (!valid || busy())
        return;
    // Only the new and previous passwords are sent; the confirmation matters only to validation.
    send(m_fields[New]->text(), m_fields[Previous]->text());
}

QCoro::Task<> UpdatePassword::send(QString newPassword, QString previousPassword) {
    QPointer<UpdatePassword> self(this);
    const UserDataProvider::Change change =
        co_await userData()->updatePassword(newPassword, previousPassword);
    // Back to the card screen; a screen closed or covered meanwhile is not moved from.
    if (change != UserDataProvider::Change::Done || !self)
        co_return;
    // Popping on success returns to the screen that pushed this one, here the card screen.
    if (Navigator* navigator = Navigator::ofTopRoute(self))
        navigator->pop();
}
