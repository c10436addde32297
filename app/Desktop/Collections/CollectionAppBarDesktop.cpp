/*
 * Builds a page header: a row with the title, a narrow search field, a "Reading lists" link, and
 * the theme icon and switch, with an optional filter row under it. windowResized sizes the fonts
 * and icons from the window size; the constructor calls it once, after the widgets exist.
 */
#include "CollectionAppBarDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "Components/ThemeIcon.h"
#include "Components/ThemeSwitch.h"
#include "Utils/AppPaths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CollectionAppBarDesktop::CollectionAppBarDesktop(Options options, QWidget* filterRow, QWidget* parent)
    : SizedWidget(parent), m_title(new QLabel(options.title, this)), m_themeIcon(new ThemeIcon(this)),
      m_switch(new ThemeSwitch(0.8, this)) {
    m_title->setTextFormat(Qt::PlainText);
    // Colours the title with the accent colour as a stylesheet.
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    FieldOptions field;
    field.hintText = options.hintText;
    field.narrow = true;
    field.keyboardAction = FieldOptions::KeyboardAction::Done;
    // The caller's callback is passed straight to the field, which uses the Done keyboard action.
    field.onSubmitted = options.onSubmitted;
    m_search = new CustomTextFieldDesktop(field, this);
    // The tap area runs the caller's reading-lists callback; the label and icon are laid out
    // inside it, so either one can be tapped.
    m_link = new TapArea(options.onReadingLists, this);
    m_link->setCursor(Qt::PointingHandCursor);
    m_linkText = new QLabel(QStringLiteral("Reading lists"), m_link);
    m_linkText->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_linkIcon = new QLabel(m_link);
    auto* link = new QHBoxLayout(m_link);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(6);
    link->addWidget(m_linkText);
    link->addWidget(m_linkIcon);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_title);
    // The stretch keeps the title on the left and pushes the search field, link and theme controls
    // to the right.
    row->addStretch(1);
    row->addWidget(m_search);
    row->addSpacing(24);
    row->addWidget(m_link);
    row->addSpacing(24);
    row->addWidget(m_themeIcon);
    row->addSpacing(6);
    row->addWidget(m_switch);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    // Without a filter row the header is the single row; a given row is reparented into this
    // header.
    if (filterRow) {
        filterRow->setParent(this);
        column->addWidget(filterRow);
    }
    windowResized();
}

QLineEdit* CollectionAppBarDesktop::searchField() const {
    return m_search->lineEdit();
}

void CollectionAppBarDesktop::windowResized() {
    m_title->setFont(AppFonts::outfit(0.03 * H(), QFont::DemiBold));
    m_linkText->setFont(AppFonts::outfit(0.017 * H(), QFont::Medium));
    // Icon edge of 1.3 % of the window width, with aspect ratio kept: a width of 1000 gives 13
    // before px.
    const int icon = px(0.013 * W());
    m_linkIcon->setPixmap(QPixmap(AppPaths::asset(QStringLiteral("assets/icons/menu_icon.png")))
                              .scaled(icon, icon, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_themeIcon->setIconWidth(px(0.015 * W()));
}
