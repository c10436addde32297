/*
 * Connects a form to the LoginProvider found through Providers::of on the form. listen looks the
 * holder up, subscribes to its notifications, and from then on keeps the spinner slots, password
 * field and eye in step with its loader and hidePassword flags, running changed each time. The
 * lookup is retried by loginProvider and on the form's parent changes and shows, so it succeeds
 * once the form is under the frame.
 */
#include "SignInFormLink.h"

#include "Components/OutlinedTextField.h"
#include "Components/SpinnerSlot.h"
#include "EyeToggle.h"
#include "Providers/LoginProvider.h"
#include "Providers/Providers.h"

#include <QEvent>

SignInFormLink::SignInFormLink(QWidget* form, std::function<void()> changed)
    : QObject(form), m_form(form), m_changed(std::move(changed)) {
    // The filter lets a later reparenting or show trigger the lookup.
    form->installEventFilter(this);
}

LoginProvider* SignInFormLink::loginProvider() {
    listen();
    return m_login;
}

QWidget* SignInFormLink::withSpinner(QWidget* button) {
    auto* slot = new SpinnerSlot(button);
    m_spinnerSlots << slot;
    // A new slot takes the current loading state at once.
    showLoader();
    return slot;
}

EyeToggle* SignInFormLink::makeEye() {
    return new EyeToggle([this] {
        // Only asks the holder to flip its flag. The icon changes when the holder's notification
        // comes back through showPasswordState. Before the holder is found a click does nothing.
        if (LoginProvider* login = loginProvider())
            login->getEyeIcon();
    });
}

void SignInFormLink::bindPassword(OutlinedTextField* field, EyeToggle* eye) {
    m_password = field;
    m_eye = eye;
    showPasswordState();
}

void SignInFormLink::showPasswordState() {
    if (!m_password)
        return;
    // Hidden until the holder says otherwise.
    const bool hidden = !m_login || m_login->hidePassword;
    m_password->setObscure(hidden);
    // bindPassword sets the field and the eye together, so the eye must not be null.
    m_eye->showHidden(hidden);
}

void SignInFormLink::showLoader() {
    const bool loading = m_login && m_login->loader;
    for (SpinnerSlot* slot : m_spinnerSlots)
        slot->setLoading(loading);
}

void SignInFormLink::listen() {
    // Only the first successful lookup connects, so notifications are never handled twice. m_login
    // is a QPointer, so if the holder is destroyed the pointer becomes null and a later call looks
    // the holder up and connects again.
    if (m_login)
        return;
    if (Providers* providers = Providers::of(m_form)) {
        m_login = providers->get<LoginProvider>();
        connect(m_login, &LoginProvider::notified, this, [this] {
            showLoader();
            showPasswordState();
            m_changed();
        });
        showLoader();
        showPasswordState();
        m_changed();
    }
}

bool SignInFormLink::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show))
        listen();
    // The event is passed on, not consumed.
    return QObject::eventFilter(watched, event);
}
