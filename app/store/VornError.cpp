/*
 * Prefixes the message for what() but keeps it bare for message().
 */
#include "store/VornError.h"

namespace vorn {

VornError::VornError(std::string message)
    : std::runtime_error("VornError: " + message), m_message(std::move(message)) {}

} // namespace vorn
