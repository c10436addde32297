/*
 * Builds the usage-event identity of the signed-in user from the UserDataProvider reached through
 * the widget's Providers. It returns nothing without a context, providers, a user record or an id.
 */
#include "UsageEventUser.h"

#include "Providers/Providers.h"
#include "Providers/UserDataProvider.h"
#include "Utils/UsageEvents.h"

std::optional<UsageEventUser> UsageEventUser::of(const QWidget* context) {
    Providers* providers = context ? Providers::of(context) : nullptr;
    if (!providers)
        return std::nullopt;
    const auto& record = providers->get<UserDataProvider>()->userDataModel;
    if (!record || !record->oId)
        return std::nullopt;
    // A missing e-mail is hashed as empty text; the user is still returned.
    const QString email = record->oEmail ? QString::fromStdString(*record->oEmail) : QString();
    return UsageEventUser{QString::number(*record->oId), UsageEvents::emailToSha256(email)};
}
