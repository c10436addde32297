/*
 * Builds a desktop profile edit page: the app bar on top, a row with a back arrow and the logo,
 * then a two-column grid of labelled text fields with a Save button under the right column. Each
 * field the helper lambda builds is appended to m_fields as it is made, so the order of the four
 * calls below is the order fields() reports. paintEvent draws the profile picture behind the
 * content through the same static routine the profile screen uses, with the picture loaded once in
 * the initializer list.
 */
#include "EditProfileScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/AppLogo.h"
#include "Components/BackAction.h"
#include "Components/CustomButtonDesktop.h"
#include "Components/CustomTextField.h"
#include "Components/Glyphs.h"
#include "Components/IconTap.h"
#include "Components/Styles.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "ProfileScreenDesktop.h"
#include "Utils/AppPaths.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

EditProfileScreenDesktop::EditProfileScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_picture(AppPaths::asset(QStringLiteral("assets/images/profileDesktop.png"))),
      m_appBar(new AppBarDesktop(QStringLiteral("Profile"), this)) {
    setObjectName(QStringLiteral("EditProfileScreenDesktop"));
    // Tapping the arrow asks BackAction to pop this page, so no navigator pointer is kept on the
    // page.
    auto* back = new IconTap(Glyphs::icon(Glyphs::Glyph::ArrowBack, QColor(Styles::accent)), 26,
                             [this] { BackAction::pop(this); });
    back->setObjectName(QStringLiteral("backButton"));
    auto* logo = new AppLogo();
    logo->setWidthFraction(0.15);
    auto* top = new QHBoxLayout();
    top->addWidget(back);
    // The stretch between them keeps the arrow at the left edge and pushes the logo to the right
    // edge.
    top->addStretch(1);
    top->addWidget(logo);

    // Each call builds a title stacked over a field in a zero-margin box and appends the field to
    // m_fields as a side effect; the returned box is what the grid places.
    auto labelled = [this](const QString& label, const QString& hint, bool secret) {
        auto* box = new QWidget();
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        auto* title = new QLabel(label);
        title->setFont(AppFonts::outfit(16, QFont::Medium));
        FieldOptions options;
        options.hintText = hint;
        // The passwords are hidden, as in every other password field.
        options.obscure = secret;
        auto* field = new CustomTextField(options);
        m_fields << field;
        column->addWidget(title);
        column->addWidget(field);
        return box;
    };
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(40);
    grid->setVerticalSpacing(18);
    // Cells fill the left column first, (0,0) and (1,0) for e-mail and current password, then the
    // right column for new password and confirmation, so m_fields runs e-mail, password, new,
    // confirm.
    grid->addWidget(labelled(QStringLiteral("E-mail"), QStringLiteral("Enter email address"), false), 0, 0);
    grid->addWidget(labelled(QStringLiteral("Password"), QStringLiteral("***********"), true), 1, 0);
    grid->addWidget(labelled(QStringLiteral("New Password"), QString(), true), 0, 1);
    grid->addWidget(labelled(QStringLiteral("Confirm Password"), QString(), true), 1, 1);
    auto* save = new CustomButtonDesktop(false, QStringLiteral("Save"), [] {});
    save->setObjectName(QStringLiteral("saveButton"));
    grid->addWidget(save, 2, 1, Qt::AlignLeft);
    // Equal stretch on both columns splits spare width half and half between them.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // Giving this as parent makes the column the page's own layout; the final stretch keeps the
    // form at the top when the window is taller than the content.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 20, 40, 24);
    column->setSpacing(20);
    column->addWidget(m_appBar);
    column->addLayout(top);
    column->addLayout(grid);
    column->addStretch(1);
}

void EditProfileScreenDesktop::paintEvent(QPaintEvent* event) {
    // The base paint runs first, so the picture is drawn afterwards on top of whatever it paints.
    ThemedPage::paintEvent(event);
    ProfileScreenDesktop::paintPicture(this, m_picture, W());
}
