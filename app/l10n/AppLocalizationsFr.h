/*
 * The French type; isFrench detects it by dynamic cast.
 */
#pragma once

#include "AppLocalizations.h"

// The French localisation.
class AppLocalizationsFr : public AppLocalizations {
public:
    QString localeName() const override;
};
