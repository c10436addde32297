/*
 * Builds the frame of the account-change pages and links it to the UserDataProvider once the page
 * can reach its Providers. listen connects to notified only once, guarded by m_user. It is retried
 * at construction, on reparenting, on showing and on each userData call, because Providers::of may
 * find nothing before the page is placed. On each notification the spinner slots follow the loader
 * flag, and subclasses get userChanged.
 */
#include "AccountChangePage.h"

#include "Components/AppFonts.h"
#include "Components/AppLogo.h"
#include "Components/CustomBookShelfAppBar.h"
#include "Components/SpinnerSlot.h"
#include "Components/Styles.h"
#include "Providers/Providers.h"
#include "Providers/UserDataProvider.h"
#include "Shared/Accounts/TransparentScroll.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

AccountChangePage::AccountChangePage(const QString& title, QWidget* parent)
    : ThemedPage(parent), m_appBar(new CustomBookShelfAppBar(this)) {
    auto* body = new QWidget();
    body->setAutoFillBackground(false);
    m_content = new QVBoxLayout(body);
    m_content->setContentsMargins(24, 8, 24, 24);
    m_content->setSpacing(12);
    auto* logo = new AppLogo(body);
    logo->setWidthFraction(0.5);
    m_content->addWidget(logo, 0, Qt::AlignHCenter);
    auto* heading = new QLabel(title, body);
    heading->setObjectName(QStringLiteral("title"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(AppFonts::outfit(24, QFont::DemiBold));
    m_content->addWidget(heading);

    QScrollArea* scroll = TransparentScroll::around(body);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(scroll, 1);
    listen();
}

QLabel* AccountChangePage::addPrompt(const QString& text, const QString& boldWord) {
    // Rich text of our own words only: nothing the user or the backend wrote goes in here.
    auto* label =
        new QLabel(QStringLiteral("%1<b>%2</b>").arg(text.toHtmlEscaped(), boldWord.toHtmlEscaped()));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setFont(AppFonts::outfit(16));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(Styles::accent).name()));
    m_content->addWidget(label);
    return label;
}

UserDataProvider* AccountChangePage::userData() {
    listen();
    return m_user;
}

bool AccountChangePage::busy() {
    UserDataProvider* user = userData();
    // Having no provider yet counts as busy, so a form cannot start a request before the page is
    // attached.
    return !user || user->loader;
}

QWidget* AccountChangePage::withSpinner(QWidget* button) {
    auto* slot = new SpinnerSlot(button);
    m_spinnerSlots << slot;
    // A slot added while a request is already running shows its spinner at once rather than
    // waiting for the next notification.
    showLoader();
    return slot;
}

void AccountChangePage::showLoader() {
    const bool loading = m_user && m_user->loader;
    for (SpinnerSlot* slot : m_spinnerSlots)
        slot->setLoading(loading);
}

void AccountChangePage::listen() {
    // m_user is a QPointer, so if the provider is destroyed it reads as null, and the next call
    // looks the provider up and connects again.
    if (m_user)
        return;
    if (Providers* providers = Providers::of(this)) {
        m_user = providers->get<UserDataProvider>();
        connect(m_user, &UserDataProvider::notified, this, [this] {
            showLoader();
            userChanged();
        });
        showLoader();
        userChanged();
    }
}

bool AccountChangePage::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        listen();
    return ThemedPage::event(event);
}
