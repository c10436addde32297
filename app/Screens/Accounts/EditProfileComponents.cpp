/*
 * Builds the profile edit form inside a transparent scroll area: an app bar with log-out, a back
 * arrow beside the heading, one labelled field per entry and a Save button. The app-bar title,
 * heading, labels and placeholders are registered with PickedTexts, so they follow the language.
 * The fields are collected in entry order for fields().
 */
#include "EditProfileComponents.h"

#include "AccountChangeButton.h"
#include "Components/AppFonts.h"
#include "Components/BackAction.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomTextField.h"
#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/Styles.h"
#include "Shared/Accounts/TransparentScroll.h"
#include "l10n/AccountTexts.h"
#include "l10n/PickedTexts.h"
#include "l10n/ProfileTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

EditProfileComponents::EditProfileComponents(QWidget* parent) : SizedWidget(parent) {
    setObjectName(QStringLiteral("EditProfileComponents"));
    auto* body = new QWidget();
    CustomAppBar::Options bar;
    bar.isLogoutButton = true;
    auto* appBar = new CustomAppBar(QString(), bar);
    // The title starts empty and is filled and kept current by PickedTexts.
    PickedTexts::keepText(appBar->titleLabel(), ProfileTexts::profile);
    auto* back = new IconTap(Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 22,
                             [this] { BackAction::pop(this); });
    back->setObjectName(QStringLiteral("backButton"));
    auto* heading = new QLabel();
    PickedTexts::keepText(heading, ProfileTexts::editPersonalInfo);
    heading->setFont(AppFonts::outfit(20, QFont::Bold));
    auto* headingRow = new QHBoxLayout();
    headingRow->setSpacing(10);
    headingRow->addWidget(back);
    headingRow->addWidget(heading, 1);

    auto* form = new QVBoxLayout();
    form->setContentsMargins(20, 0, 20, 0);
    form->setSpacing(8);
    form->addLayout(headingRow);
    // Each entry pairs a label, a placeholder and whether the field hides its text.
    struct Entry {
        TextPair label;
        TextPair hint;
        bool secret;
    };
    // The passwords are hidden, as in every other password field.
    const Entry entries[] = {
        {TextPair::englishOnly(ProfileTexts::email), AccountTexts::emailHint, false},
        {AccountTexts::password, TextPair::englishOnly("*****************"), true},
        {ProfileTexts::newPassword, TextPair::englishOnly(""), true},
        {ProfileTexts::confirmPassword, TextPair::englishOnly(""), true},
    };
    // Fields are appended in the table's order, so fields()[0] is the e-mail and fields()[3] the
    // confirmation.
    for (const Entry& entry : entries) {
        auto* label = new QLabel();
        PickedTexts::keepText(label, entry.label);
        label->setFont(AppFonts::outfit(15, QFont::Medium));
        FieldOptions options;
        options.obscure = entry.secret;
        auto* field = new CustomTextField(options);
        // The placeholder sits on the inner line edit and is picked again on each language change.
        PickedTexts::keepPlaceholder(field->lineEdit(), entry.hint);
        m_fields << field;
        form->addSpacing(6);
        form->addWidget(label);
        form->addWidget(field);
    }
    auto* save = new AccountChangeButton(AccountChangeButton::Kind::Filled,
                                         QString::fromUtf8(ProfileTexts::save), [] {});
    save->setObjectName(QStringLiteral("saveButton"));
    form->addSpacing(16);
    form->addWidget(save);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(12);
    column->addWidget(appBar);
    column->addLayout(form);
    // The stretch holds the form at the top when the page is taller than it.
    column->addStretch(1);
    // The scroll area wraps the whole body, and this widget holds only that scroll area.
    QScrollArea* scroll = TransparentScroll::around(body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}
