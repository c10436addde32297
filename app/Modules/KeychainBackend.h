#pragma once

#include "ModuleInterface.h"

#include <QString>

#include <functional>

// The desktop's credential store as the keychain module offers it.
class KeychainBackend {
public:
    enum class Operation { Read, Write, Remove };
    enum class Outcome { Done, NotFound, Unavailable };
    // The outcome of a job, with the text read by a read.
    using Finished = std::function<void(Outcome, const QString&)>;

    virtual ~KeychainBackend() = default;

    // Starts one job under a service and key, never writing the secret to a plain file. The
    // calling thread runs the job and must run an event loop; `finished` is called there once.
    virtual void start(Operation operation, const QString& service, const QString& key, const QString& secret,
                       Finished finished) = 0;
};

// The keychain module's entry: its one backend, which lives as long as the process.
using KeychainBackendInstance = KeychainBackend* (*)();
inline constexpr const char* kKeychainModule = "keychain";
inline constexpr int kKeychainInterfaceVersion = 1;
inline constexpr const char* kKeychainBackendInstance = "tdl_keychain_backend";
