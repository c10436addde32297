#pragma once

#include <QString>

// The session's key pair: the identity and the credential that keyed requests carry. One value
// with named parts, so that no call can swap them.
class KeyPair {
public:
    QString identity;
    QString credential;

    // Both parts present.
    bool isComplete() const { return !identity.isEmpty() && !credential.isEmpty(); }
    // "key_identity=<identity>&key_credential=<credential>", each encoded as one query value.
    QString query() const;

    bool operator==(const KeyPair&) const = default;
};
