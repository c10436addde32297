/*
 * Hashes e-mail addresses and queues book and search events. Each public call posts two zero-delay
 * timers on the application object, and these run in the order they were posted, so the user tag
 * is set before the event is logged. Whether the events interface is initialised is checked when
 * each timer fires.
 */
#include "UsageEvents.h"

#include "AnalyticsEvents.h"
#include "Logging.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QTimer>

#include <functional>

namespace {
// Runs a call of the events interface later on the UI thread; what it raises is dropped.
void later(std::function<void()> call) {
    // Without an application object there is no event loop to post to, so the call is discarded.
    QObject* context = QCoreApplication::instance();
    if (!context)
        return;
    QTimer::singleShot(0, context, [call = std::move(call)] {
        try {
            // This is checked when the timer fires, not when the call is queued, so an interface
            // initialised in between still receives the call.
            if (AnalyticsEvents::isInitialized())
                call();
        } catch (const std::exception& error) {
            qCDebug(lcAnalytics).noquote() << "usage event dropped:" << error.what();
        }
    });
}
} // namespace

QString UsageEvents::emailToSha256(const QString& email) {
    return QString::fromLatin1(QCryptographicHash::hash(email.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void UsageEvents::logBookEvent(const QString& name, const QVariantMap& parameters, const QString& userId) {
    later([userId] { AnalyticsEvents::setUserProperty(QStringLiteral("USER_ID"), userId); });
    later([name, parameters] { AnalyticsEvents::logEvent(name, parameters); });
}

void UsageEvents::logSearchEvent(const QVariantMap& parameters, const QString& userId) {
    later([userId] { AnalyticsEvents::setUserId(userId); });
    later([parameters] { AnalyticsEvents::logEvent(QStringLiteral("tdl_search"), parameters); });
}
