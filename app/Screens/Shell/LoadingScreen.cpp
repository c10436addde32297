/*
 * Shows a centred CustomProgressIndicator and, on the event loop's next turn, runs the compact
 * LoadingSequence; its outcome replaces this route with the main shell or the sign-in screen, or
 * leaves the spinner up with a toast when it failed.
 */
#include "LoadingScreen.h"

#include "Components/CustomProgressIndicator.h"
#include "Components/ShowToast.h"
#include "Providers/LoadingSequence.h"
#include "Providers/Providers.h"
#include "Shared/Navigator.h"
#include "Shared/RouteNames.h"
#include "Utils/Logging.h"
#include "l10n/AppTexts.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

LoadingScreen::LoadingScreen(QWidget* parent) : ThemedPage(parent) {
    setObjectName(QStringLiteral("LoadingScreen"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new CustomProgressIndicator(this), 0, Qt::AlignCenter);
    QTimer::singleShot(0, this, [this] { initializeServices(); });
}

QCoro::Task<> LoadingScreen::initializeServices() {
    // The screen can be destroyed while the sequence is awaited; the QPointer is null then, and
    // nothing on this object is touched after the await.
    QPointer<LoadingScreen> self(this);
    Providers* providers = Providers::of(this);
    if (!providers)
        co_return;
    const LoadingSequence::Outcome outcome =
        co_await LoadingSequence::initializeServices(*providers, this, LoadingSequence::Layout::Compact);
    if (!self)
        co_return;
    switch (outcome.kind) {
    case LoadingSequence::Outcome::Kind::MainShell:
        Navigator::replaceRouteOf(this, RouteNames::bottomNavigationBarScreen);
        break;
    case LoadingSequence::Outcome::Kind::SignIn:
        Navigator::replaceRouteOf(this, RouteNames::signInScreen);
        break;
    case LoadingSequence::Outcome::Kind::Failed:
        // The screen stays with its spinner; nothing is retried.
        qCDebug(lcShell).noquote() << outcome.error;
        ShowToast::showToast(AppTexts::somethingWentWrong.text(this));
        break;
    // Stopped needs no action: the screen stays as it is.
    case LoadingSequence::Outcome::Kind::Stopped:
        break;
    }
}
