#pragma once

#include "Modules/KeychainBackend.h"

// The credential store through QtKeychain (Secret Service / KWallet, Windows Credential Manager,
// macOS Keychain).
class QtKeychainBackend : public KeychainBackend {
public:
    void start(Operation operation, const QString& service, const QString& key, const QString& secret,
               Finished finished) override;
};
