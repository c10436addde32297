/*
 * Builds the Profile tab: a gradient panel with the user's name, e-mail and three action rows,
 * beside the university books panel, under the app bar, with the profile picture painted behind.
 * listen() finds the UserDataProvider and connects its notified signal to rebuild(), which reads
 * the current record and hover flags and rewrites texts and colours. rebuild runs from
 * construction, provider notices, language changes, resizes and theme changes, so what is shown
 * always follows the provider's state at that moment. The rows report hover into the provider, and
 * its notice comes back through rebuild to recolour them.
 */
#include "ProfileScreenDesktop.h"

#include "Components/AppFonts.h"
#include "Components/CustomGradientContainer.h"
#include "Components/Glyphs.h"
#include "Components/Styles.h"
#include "Desktop/Analytics/AnalyticsSignInEntry.h"
#include "Desktop/Home/AppBarDesktop.h"
#include "Desktop/Home/UNIListProfileDesktop.h"
#include "ProfileRowDesktop.h"
#include "Providers/Providers.h"
#include "Providers/UserDataProvider.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/AppPaths.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "l10n/AccountTexts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

ProfileScreenDesktop::ProfileScreenDesktop(QWidget* parent)
    : ThemedPage(parent), m_picture(AppPaths::asset(QStringLiteral("assets/images/profileDesktop.png"))),
      m_appBar(new AppBarDesktop(QStringLiteral("Profile"), this)) {
    setObjectName(QStringLiteral("ProfileScreenDesktop"));
    m_heading = new QLabel(QStringLiteral("Personal Info"));
    m_nameTitle = new QLabel(QStringLiteral("Display Name"));
    m_name = new QLabel();
    m_emailTitle = new QLabel(QStringLiteral("Email"));
    m_email = new QLabel();
    m_name->setObjectName(QStringLiteral("nameLabel"));
    m_email->setObjectName(QStringLiteral("emailLabel"));
    for (QLabel* label : {m_heading, m_nameTitle, m_name, m_emailTitle, m_email})
        label->setTextFormat(Qt::PlainText); // the backend's name and e-mail are never markup
    // The two field titles keep the accent colour; rebuild never restyles them.
    for (QLabel* label : {m_nameTitle, m_emailTitle})
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    // A long name or address wraps within the panel; on one line it would be cut off at the
    // panel's edge and widen the panel over the university books beside it.
    for (QLabel* label : {m_name, m_email}) {
        label->setWordWrap(true);
        QSizePolicy policy = label->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        label->setSizePolicy(policy);
        // Ignored width with a minimum of 1 lets the layout give these labels any width, and word
        // wrap then adds lines.
        label->setMinimumWidth(1);
    }

    // Builds a hover callback for one provider setter; m_user is checked when the pointer moves,
    // since the rows exist before listen() finds a provider and the QPointer clears if the
    // provider is destroyed.
    auto hover = [this](void (UserDataProvider::*set)(bool)) {
        return [this, set](bool on) {
            if (m_user)
                (m_user->*set)(on);
        };
    };
    // The glyphs are drawn black only for their shape; each row tints and rescales its copy in
    // restyle.
    const QPixmap note = Glyphs::pixmap(Glyphs::Glyph::Note, Qt::black, 48);
    const QPixmap info = Glyphs::pixmap(Glyphs::Glyph::Info, Qt::black, 48);
    // The leading spaces in these two labels add room after the icon on top of the layout's
    // spacing.
    m_terms = new ProfileRowDesktop(note, QStringLiteral("  Terms of use"), true,
                                    hover(&UserDataProvider::setTermOfUse),
                                    [this] { openInTab(RouteNames::termsOfUseScreenDesktop); });
    // Only this row passes iconTaps false, so only a click on its label starts the analytics
    // sign-in.
    m_analytics = new ProfileRowDesktop(
        QPixmap(AppPaths::asset(QStringLiteral("assets/icons/analytics.png"))),
        AccountTexts::analytics.text(this), false, hover(&UserDataProvider::setAnalytics),
        [this] { authenticateWithGoogleUsingDesktop(); });
    m_about = new ProfileRowDesktop(info, QStringLiteral("  About"), true, hover(&UserDataProvider::setAbout),
                                    [this] { openInTab(RouteNames::aboutScreen); });
    m_terms->setObjectName(QStringLiteral("termsRow"));
    m_analytics->setObjectName(QStringLiteral("analyticsRow"));
    m_about->setObjectName(QStringLiteral("aboutRow"));

    auto* personal = new QWidget();
    auto* info_ = new QVBoxLayout(personal);
    info_->setContentsMargins(28, 28, 28, 28);
    info_->setSpacing(10);
    info_->addWidget(m_heading);
    info_->addSpacing(6);
    info_->addWidget(m_nameTitle);
    info_->addWidget(m_name);
    info_->addSpacing(6);
    info_->addWidget(m_emailTitle);
    info_->addWidget(m_email);
    info_->addSpacing(18);
    info_->addWidget(m_terms);
    info_->addWidget(m_analytics);
    info_->addWidget(m_about);
    info_->addStretch(1);
    auto* panel = new CustomGradientContainer(false, personal);

    // The university books panel: every university book, whatever the home filter.
    m_universities = new UNIListProfileDesktop();

    auto* row = new QHBoxLayout();
    row->setSpacing(24);
    // Stretch 18 to 10 splits the width: of 1000 px after spacing the panel gets about 643 and the
    // books about 357.
    row->addWidget(panel, 18);
    row->addWidget(m_universities, 10);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 20, 40, 24);
    column->setSpacing(20);
    column->addWidget(m_appBar);
    column->addLayout(row, 1);
    // windowResized sets the fonts and calls rebuild before any provider is found; listen may then
    // rebuild again with real data.
    windowResized();
    listen();
}

void ProfileScreenDesktop::authenticateWithGoogleUsingDesktop() {
    // The statistics' own sign-in; the token goes to the statistics holder only.
    AnalyticsSignInEntry::authenticateWithGoogleUsingDesktop(this);
}

void ProfileScreenDesktop::openInTab(const QString& route) {
    // When no navigator is found the tap is ignored.
    if (Navigator* navigator = Navigator::ofTopRoute(this))
        navigator->pushNamed(route);
}

void ProfileScreenDesktop::listen() {
    // Once a provider is held this returns at once, so repeated Show and ParentChange events never
    // connect notified twice.
    if (m_user)
        return;
    // If no provider is found yet, m_user stays null, rebuild shows the placeholders, and a later
    // ParentChange or Show tries again.
    if (Providers* providers = Providers::of(this)) {
        m_user = providers->get<UserDataProvider>();
        connect(m_user, &UserDataProvider::notified, this, [this] { rebuild(); });
    }
    rebuild();
}

bool ProfileScreenDesktop::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        listen();
    // A language change can arrive before the labels are built, so a null m_name skips the
    // rebuild.
    if (event->type() == QEvent::LanguageChange && m_name)
        rebuild();
    return ThemedPage::event(event);
}

void ProfileScreenDesktop::rebuild() {
    // Without a provider there is no record, so both placeholders show and every row is drawn
    // unhovered.
    const std::optional<UserDataModel> record = m_user ? m_user->userDataModel : std::nullopt;
    // A present name is cut to shortTextChars; a missing one shows the translated unknown-name
    // text.
    m_name->setText(record && record->oName ? TextUtils::bounded(QString::fromStdString(*record->oName),
                                                                 TextUtils::shortTextChars)
                                            : AccountTexts::unknownName.text(this));
    // An address has no space to break a line at.
    m_email->setText(TextUtils::breakableAnywhere(
        record && record->oEmail
            ? TextUtils::bounded(QString::fromStdString(*record->oEmail), TextUtils::shortTextChars)
            : QStringLiteral("E-mail")));
    // The row size follows the window: 0.012 × 1600 = 19.2, passed through px().
    const int base = px(0.012 * W());
    const bool dark = isDark();
    // Each row is drawn in the accent colour only while its provider flag is set.
    m_terms->restyle(m_user && m_user->termOfUse, dark, base);
    m_analytics->restyle(m_user && m_user->analytics, dark, base);
    m_about->restyle(m_user && m_user->about, dark, base);
    const QString text = dark ? QStringLiteral("#FFFBF6") : QStringLiteral("#222227");
    // The heading, name and e-mail follow the theme; the two titles keep the accent set in the
    // constructor.
    for (QLabel* label : {m_heading, m_name, m_email})
        label->setStyleSheet(QStringLiteral("color: %1;").arg(text));
}

void ProfileScreenDesktop::windowResized() {
    // m_heading is null until the constructor builds it, so earlier calls do nothing.
    if (!m_heading)
        return;
    const qreal base = 0.012 * W();
    // The heading is 1.37 times the base: at 19.2 that is about 26.3.
    m_heading->setFont(AppFonts::outfit(1.37 * base, QFont::DemiBold));
    for (QLabel* label : {m_nameTitle, m_name, m_emailTitle, m_email})
        label->setFont(AppFonts::outfit(base));
    // rebuild redoes the row icons and text, whose size also comes from the window width.
    rebuild();
}

void ProfileScreenDesktop::themeChanged() {
    // Theme changes before the labels exist are ignored, as in windowResized.
    if (m_heading)
        rebuild();
}

void ProfileScreenDesktop::paintEvent(QPaintEvent* event) {
    ThemedPage::paintEvent(event);
    paintPicture(this, m_picture, W());
}

void ProfileScreenDesktop::paintPicture(QWidget* page, const QPixmap& picture, qreal windowWidth) {
    // A null picture, such as a missing asset, draws nothing.
    if (picture.isNull())
        return;
    QPainter p(page);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // For a 1600 px window on a 900 px tall page and a 1000×800 picture, the target is 1120×900,
    // and expanding with the same proportions gives 1125×900.
    const int width = qRound(0.7 * windowWidth);
    const QSize scaled = picture.size().scaled(QSize(width, page->height()), Qt::KeepAspectRatioByExpanding);
    // The clip trims the overflow, so nothing is drawn past the 70 % width or below the page.
    p.setClipRect(QRect(0, 0, width, page->height()));
    p.drawPixmap(QRect(QPoint(0, 0), scaled), picture);
}
