/*
 * Returns "fr", the code resolveFromSystem compares with the resolved language.
 */
#include "AppLocalizationsFr.h"

QString AppLocalizationsFr::localeName() const {
    return QStringLiteral("fr");
}
