#pragma once

#include <QString>

#include <stdexcept>

// A failure of a request or of reading its answer. The message is safe for a debug line: it names
// the kind of failure and the host, never the address with its query.
class BackendError : public std::runtime_error {
public:
    enum class Kind {
        Timeout,
        Network,
        Tls,
        InsecureAddress,
        TooLarge,
        BadAddress,
        Answer,
        Preference,
        Status
    };

    BackendError(Kind kind, const QString& message);
    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromStdString(what()); }

private:
    Kind m_kind;
};
