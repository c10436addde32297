/*
 * Returns "en", the code resolveFromSystem compares with the resolved language.
 */
#include "AppLocalizationsEn.h"

QString AppLocalizationsEn::localeName() const {
    return QStringLiteral("en");
}
