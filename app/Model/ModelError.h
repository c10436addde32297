#pragma once

#include <stdexcept>
#include <string>

namespace Model {

// Raised when an answer or a JSON value does not fit the record being read. The text names the
// key path and the kind that was expected; it never quotes the value itself.
class ModelError : public std::runtime_error {
public:
    explicit ModelError(const std::string& message);

    // The same error with "key." (or "key[i].") put in front of its path.
    ModelError within(const std::string& key) const;
};

} // namespace Model
