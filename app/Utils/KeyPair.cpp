/*
 * Each part is percent-encoded as a whole, so an '&' or '=' inside it cannot start another query
 * field.
 */
#include "KeyPair.h"

#include <QUrl>

QString KeyPair::query() const {
    return QStringLiteral("key_identity=") + QString::fromLatin1(QUrl::toPercentEncoding(identity)) +
           QStringLiteral("&key_credential=") + QString::fromLatin1(QUrl::toPercentEncoding(credential));
}
