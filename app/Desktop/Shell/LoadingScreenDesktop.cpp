/*
 * Shows a centred progress indicator while the shared loading sequence runs in its desktop layout.
 * It then replaces this route with the main shell or the sign-in screen, or stays put with a toast
 * when the sequence fails.
 */
#include "LoadingScreenDesktop.h"

#include "Components/CustomProgressIndicatorDesktop.h"
#include "Components/ShowToast.h"
#include "Providers/LoadingSequence.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/Logging.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

LoadingScreenDesktop::LoadingScreenDesktop(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("LoadingScreenDesktop"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new CustomProgressIndicatorDesktop(false, this), 0, Qt::AlignCenter);
    // Deferred to the event loop, so the sequence starts only after the constructor has returned
    // and the caller has placed the page.
    QTimer::singleShot(0, this, [this] { initializeServices(); });
}

QCoro::Task<> LoadingScreenDesktop::initializeServices() {
    // The guard notices if the screen was destroyed while the sequence was awaited; without it the
    // navigation calls below would act on a deleted widget.
    QPointer<LoadingScreenDesktop> self(this);
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    const LoadingSequence::Outcome outcome =
        co_await LoadingSequence::initializeServices(*providers, this, LoadingSequence::Layout::Desktop);
    if (!self)
        co_return;
    switch (outcome.kind) {
    case LoadingSequence::Outcome::Kind::MainShell:
        Navigator::replaceRouteOf(this, RouteNames::verticalNavigationBarScreenDesktop);
        break;
    case LoadingSequence::Outcome::Kind::SignIn:
        Navigator::replaceRouteOf(this, RouteNames::loginScreenDesktop);
        break;
    case LoadingSequence::Outcome::Kind::Failed:
        // The screen stays with its progress indicator; nothing is retried.
        qCDebug(lcShell).noquote() << outcome.error;
        qCDebug(lcShell) << "error at loading screen";
        ShowToast::showToast(QStringLiteral("Something went wrong!"));
        break;
    case LoadingSequence::Outcome::Kind::Stopped:
        break;
    }
}
