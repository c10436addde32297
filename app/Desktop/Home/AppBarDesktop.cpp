/*
 * Builds the desktop top bar from an Options value: the title, then either a search field or a
 * spacer with the same share, a link, the theme icon and switch, and an optional centred filter
 * row. The link either opens sign-out or calls the reading-lists callback. The title-only
 * constructor delegates with a profile setup that has the logout link and no search or filter. The
 * options are stored in m_options, and the search and link lambdas read the callbacks from there
 * when the event happens. windowResized recomputes fixed gaps, fonts and icon sizes from the
 * window size, and the constructor runs it once at the end.
 */
#include "AppBarDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomTextFieldDesktop.h"
#include "Components/Glyphs.h"
#include "Components/SignOutEntry.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "Components/ThemeIcon.h"
#include "Components/ThemeSwitch.h"
#include "Desktop/Collections/DesktopBookShelfCustomButtons.h"
#include "Desktop/Collections/DesktopFavouriteCustomButtons.h"
#include "DesktopHomeCustomButtons.h"
#include "Utils/AppPaths.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Only the title and isLogout are set; every other option keeps its default.
AppBarDesktop::Options profileOptions(QString title) {
    AppBarDesktop::Options options;
    options.title = std::move(title);
    options.isLogout = true;
    return options;
}
} // namespace

AppBarDesktop::AppBarDesktop(QString title, QWidget* parent)
    : AppBarDesktop(profileOptions(std::move(title)), parent) {}

AppBarDesktop::AppBarDesktop(Options options, QWidget* parent)
    : SizedWidget(parent), m_options(std::move(options)), m_title(new QLabel(m_options.title, this)),
      m_themeIcon(new ThemeIcon(this)), m_switch(new ThemeSwitch(0.8, this)), m_topGap(new QWidget(this)),
      m_filterGap(new QWidget(this)) {
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    // One of m_search or m_searchGap is created, so the row's 19-share cell is always filled.
    if (m_options.isSearch) {
        FieldOptions field;
        field.hintText = m_options.hintText;
        field.prefixIcon = Glyphs::icon(Glyphs::Glyph::Search, QColor(0xFF7A7A7A));
        field.keyboardAction = FieldOptions::KeyboardAction::Done;
        field.fillWidth = true;
        // The callback is looked up at submit time, and an empty one is skipped.
        field.onSubmitted = [this](const QString& text) {
            if (m_options.onSubmitted)
                m_options.onSubmitted(text);
        };
        m_search = new CustomTextFieldDesktop(field, this);
        m_search->setObjectName(QStringLiteral("searchField"));
    } else {
        m_searchGap = new QWidget(this);
    }
    if (m_options.isLogout) {
        // The sign-out entry is given the window size as it is at the moment of the tap.
        m_link = new TapArea([this] { SignOutEntry::showDesktop(this, H(), W()); }, this);
        m_linkText = new QLabel(QStringLiteral("Log out"), m_link);
    } else {
        m_link = new TapArea(
            [this] {
                // A missing reading-lists callback makes the tap do nothing.
                if (m_options.onReadingLists)
                    m_options.onReadingLists();
            },
            this);
        m_linkText = new QLabel(QStringLiteral("Reading lists"), m_link);
    }
    m_link->setCursor(Qt::PointingHandCursor);
    m_linkText->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_linkIcon = new QLabel(m_link);
    auto* link = new QHBoxLayout(m_link);
    link->setContentsMargins(0, 0, 0, 0);
    link->setSpacing(6);
    link->addWidget(m_linkText);
    link->addWidget(m_linkIcon);
    // The trailing stretch keeps the text and icon together at the link's left edge.
    link->addStretch(1);

    // Nine cells sharing the width 1 : 8 : 3 : 19 : 6 : 6 : 1 : 6 : 2.
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_title, 8);
    row->addStretch(3);
    if (m_search)
        row->addWidget(m_search, 19);
    else
        row->addWidget(m_searchGap, 19);
    row->addStretch(6);
    row->addWidget(m_link, 6);
    row->addStretch(1);
    auto* theme = new QHBoxLayout();
    theme->setSpacing(6);
    theme->addWidget(m_themeIcon);
    theme->addWidget(m_switch);
    theme->addStretch(1);
    row->addLayout(theme, 6);
    row->addStretch(2);
    for (QWidget* cell : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_link)})
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (m_search)
        m_search->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_topGap);
    column->addLayout(row);
    // The filter is centred by stretches on both sides. Only the first true flag among home,
    // bookshelf and favourite is used; with none, a blank widget holds the place.
    if (m_options.isFilter) {
        column->addWidget(m_filterGap);
        auto* filters = new QHBoxLayout();
        filters->addStretch(1);
        if (m_options.isHomeFilter) {
            m_homeFilter = new DesktopHomeCustomButtons(this);
            filters->addWidget(m_homeFilter);
        } else if (m_options.isBookshelfFilter) {
            m_bookshelfFilter = new DesktopBookShelfCustomButtons(0.06, this);
            filters->addWidget(m_bookshelfFilter);
        } else if (m_options.isFavouriteFilter) {
            m_favouriteFilter = new DesktopFavouriteCustomButtons(0.06, this);
            filters->addWidget(m_favouriteFilter);
        } else {
            m_emptyFilter = new QWidget(this);
            filters->addWidget(m_emptyFilter);
        }
        filters->addStretch(1);
        column->addLayout(filters);
    } else {
        // The hidden gap takes no space in the column, even though windowResized still sets its
        // height.
        m_filterGap->hide();
    }
    // The trailing stretch keeps the bar's content at the top when the bar is taller than it
    // needs.
    column->addStretch(1);
    windowResized();
}

QLineEdit* AppBarDesktop::searchField() const {
    // The result is null for a bar built without search.
    return m_search ? m_search->lineEdit() : nullptr;
}

void AppBarDesktop::windowResized() {
    // For example, H = 800 gives a top gap of px(64) and a filter gap of px(16).
    m_topGap->setFixedHeight(px(0.08 * H()));
    m_filterGap->setFixedHeight(px(0.02 * H()));
    m_title->setFont(AppFonts::outfit(0.035 * H(), QFont::DemiBold));
    if (m_searchGap)
        m_searchGap->setFixedHeight(px(0.07 * H()));
    // The logout text scales with the height, while the reading-lists text and both icons scale
    // with the width.
    if (m_options.isLogout) {
        m_linkText->setFont(AppFonts::outfit(0.02 * H(), QFont::Bold));
        m_linkIcon->setPixmap(Glyphs::pixmap(Glyphs::Glyph::Logout, QColor(Styles::accent), px(0.013 * W())));
    } else {
        m_linkText->setFont(AppFonts::outfit(0.01 * W(), QFont::Medium));
        // The menu icon is reloaded from its asset path and rescaled on every resize.
        m_linkIcon->setPixmap(QPixmap(AppPaths::asset(QStringLiteral("assets/icons/menu_icon.png")))
                                  .scaledToHeight(px(0.012 * W()), Qt::SmoothTransformation));
    }
    m_themeIcon->setIconWidth(px(0.015 * W()));
    if (m_emptyFilter)
        m_emptyFilter->setFixedWidth(px(0.27 * W()));
}
