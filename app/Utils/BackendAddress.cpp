/*
 * Holds the API root in one static; apiRoot and origin read it, and setApiRoot stores a copy that
 * always ends in a slash.
 */
#include "BackendAddress.h"

#include "BuildConfig.h"

namespace {
QUrl& rootSetting() {
    static QUrl root = QUrl(QString::fromUtf8(BuildConfig::backendBaseUrl));
    return root;
}
} // namespace

QUrl BackendAddress::apiRoot() {
    return rootSetting();
}

void BackendAddress::setApiRoot(const QUrl& root) {
    QUrl copy = root;
    // Without the final slash, resolving "books" against ".../api" would replace "api" instead of
    // extending it.
    if (!copy.path().endsWith(QLatin1Char('/')))
        copy.setPath(copy.path() + QLatin1Char('/'));
    rootSetting() = copy;
}

QUrl BackendAddress::origin() {
    const QUrl& root = rootSetting();
    QUrl origin;
    origin.setScheme(root.scheme());
    origin.setHost(root.host());
    origin.setPort(root.port());
    return origin;
}
