/*
 * Shows the stored profile's display name and e-mail, with rows that open the terms of use and the
 * about page, in a stacked area holding a spinner, a "no data found" text and the profile panel. A
 * FullVisibilityWatcher runs load each time the screen becomes fully visible. load asks
 * HomeProvider to fetch the profile and then calls rebuild, which fills the two labels from the
 * first stored profile or switches to the no-data page.
 */
#include "VornProfileScreen.h"

#include "Components/AppFonts.h"
#include "Components/CustomAppBar.h"
#include "Components/CustomProgressIndicator.h"
#include "Components/FullVisibilityWatcher.h"
#include "Components/Styles.h"
#include "Components/TapArea.h"
#include "Providers/HomeProvider.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "Utils/AppPaths.h"
#include "Utils/Logging.h"
#include "Utils/TextUtils.h"
#include "l10n/AppLocalizations.h"
#include "l10n/PickedTexts.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Plain text, so a name or e-mail containing markup is shown as typed, in the Outfit font at the
// given size and weight.
QLabel* text(const QString& value, QWidget* parent, int size, QFont::Weight weight = QFont::Normal) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(AppFonts::outfit(size, weight));
    return label;
}
} // namespace

VornProfileScreen::VornProfileScreen(QWidget* parent)
    : ThemedPage(parent), m_content(new QStackedWidget(this)), m_name(nullptr), m_email(nullptr) {
    setObjectName(QStringLiteral("VornProfileScreen"));
    auto* spinnerBox = new QWidget(m_content);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(new CustomProgressIndicator(spinnerBox), 0, Qt::AlignCenter);
    // This text is fixed English and does not follow the language.
    auto* none = text(QStringLiteral("no data found"), m_content, 16);
    none->setAlignment(Qt::AlignCenter);

    auto* profile = new QWidget(m_content);
    CustomAppBar::Options bar;
    bar.isLogoutButton = true;
    auto* appBar = new CustomAppBar(QString(), bar, profile);
    PickedTexts::keepText(appBar->titleLabel(), {"Profile", "Profil"});
    auto* panel = new QFrame(profile);
    panel->setObjectName(QStringLiteral("personalInfo"));
    // Only the frame named personalInfo gets the border, in the accent colour, so its child labels
    // keep no border.
    panel->setStyleSheet(
        QStringLiteral("QFrame#personalInfo { border: 1.5px solid %1; border-radius: 10px; }")
            .arg(QColor(Styles::accent).name()));
    m_name = text(QString(), panel, 16, QFont::DemiBold);
    m_email = text(QString(), panel, 16, QFont::DemiBold);
    // A label that follows the localisation.
    auto picked = [](QLabel* label, TextPair pair) {
        PickedTexts::keepText(label, pair);
        return label;
    };
    // Builds a tappable row whose tap pushes the named route on the nearest Navigator; without one
    // the tap does nothing. route points at a string literal, which outlives the row.
    auto row = [&](TextPair label, const char* route) {
        auto* tap = new TapArea(
            [this, route] {
                if (Navigator* navigator = Navigator::of(this))
                    navigator->pushNamed(QString::fromLatin1(route));
            },
            panel);
        tap->setCursor(Qt::PointingHandCursor);
        auto* layout = new QHBoxLayout(tap);
        layout->setContentsMargins(0, 8, 0, 8);
        layout->addWidget(picked(text(QString(), tap, 15), label));
        return tap;
    };
    auto* logo = new QLabel(panel);
    // Scaled to fit inside 64 by 64 keeping its proportions, so a 128 by 96 image becomes 64 by
    // 48.
    logo->setPixmap(QPixmap(AppPaths::asset(QStringLiteral("assets/images/tdlbook.png")))
                        .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* fields = new QVBoxLayout;
    fields->addWidget(
        picked(text(QString(), panel, 18, QFont::Bold), {"Personal Info", "Informations personnelles"}));
    fields->addWidget(picked(text(QString(), panel, 14), {"Display Name", "Nom d'affichage"}));
    fields->addWidget(m_name);
    // "E-mail" is the same in both languages, so this label is not registered with PickedTexts.
    fields->addWidget(text(QStringLiteral("E-mail"), panel, 14));
    fields->addWidget(m_email);
    fields->addWidget(row({"Terms of Use", "Conditions d'utilisation"}, "TermsOfUseScreen"));
    fields->addWidget(row({"About", "À propos"}, "AboutScreen"));
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addLayout(fields, 1);
    panelLayout->addWidget(logo, 0, Qt::AlignTop);
    auto* profileLayout = new QVBoxLayout(profile);
    profileLayout->addWidget(appBar);
    profileLayout->addWidget(panel);
    profileLayout->addStretch(1);

    // The order fixes the indices rebuild and showsNoData use: 0 spinner, 1 no data, 2 profile.
    m_content->addWidget(spinnerBox);
    m_content->addWidget(none);
    m_content->addWidget(profile);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_content);
    auto* watcher = new FullVisibilityWatcher(this);
    // Every time the screen becomes fully visible again the profile is fetched anew.
    connect(watcher, &FullVisibilityWatcher::becameFullyVisible, this, [this] { load(); });
    connect(watcher, &FullVisibilityWatcher::stoppedBeingFullyVisible, this,
            [] { qCDebug(lcCollections) << "VornProfileScreen visibility not working"; });
}

// Without Providers the call returns at once and the spinner stays on.
QCoro::Task<> VornProfileScreen::load() {
    QPointer<VornProfileScreen> self(this);
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    // A std::exception is logged; rebuild still runs on whatever profiles are already stored.
    try {
        co_await providers->get<HomeProvider>()->fetchProfileInformation();
    } catch (const std::exception& error) {
        qCDebug(lcCollections).noquote()
            << QStringLiteral("profile not read: ") + QString::fromUtf8(error.what());
    }
    // The screen may be destroyed during the fetch; after that nothing is touched.
    if (!self)
        co_return;
    m_loading = false;
    rebuild();
}

void VornProfileScreen::rebuild() {
    Providers* providers = Providers::of(this);
    // Only the first stored profile is shown; an empty list gives the no-data page.
    const auto& profiles = providers->get<HomeProvider>()->storedProfiles;
    if (profiles.empty()) {
        m_content->setCurrentIndex(1);
        return;
    }
    // Both name and e-mail are passed through TextUtils::bounded with TextUtils::shortTextChars
    // before they are shown.
    m_name->setText(
        TextUtils::bounded(QString::fromStdString(profiles.front()->displayName), TextUtils::shortTextChars));
    m_email->setText(
        TextUtils::bounded(QString::fromStdString(profiles.front()->email), TextUtils::shortTextChars));
    m_content->setCurrentIndex(2);
}

QString VornProfileScreen::displayName() const {
    return m_name->text();
}

QString VornProfileScreen::email() const {
    return m_email->text();
}

bool VornProfileScreen::showsNoData() const {
    // True only while page 1, the no-data text, is current.
    return m_content->currentIndex() == 1;
}
