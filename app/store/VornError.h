#pragma once

#include <stdexcept>
#include <string>

namespace vorn {

// The store's own error: one fixed message; what() gives "VornError: <message>".
class VornError : public std::runtime_error {
public:
    explicit VornError(std::string message);
    const std::string& message() const { return m_message; }
    std::string toString() const { return what(); }

private:
    std::string m_message;
};

// Raised when a read needs bytes past the end of its data.
class NotEnoughBytesError : public std::range_error {
public:
    NotEnoughBytesError() : std::range_error("Not enough bytes available.") {}
};

// Raised when stored text is not well-formed UTF-8 (it is never replaced).
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace vorn
