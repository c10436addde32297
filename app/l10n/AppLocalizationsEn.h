/*
 * The English type, which is also current until another is set.
 */
#pragma once

#include "AppLocalizations.h"

// The English localisation.
class AppLocalizationsEn : public AppLocalizations {
public:
    QString localeName() const override;
};
