#include "Model/ModelError.h"

namespace Model {

ModelError::ModelError(const std::string& message) : std::runtime_error(message) {}

ModelError ModelError::within(const std::string& key) const {
    const std::string inner = what();
    // Inner messages start with a quoted key path: "key": ..., so the prefix joins onto it.
    if (!inner.empty() && inner.front() == '"') {
        return ModelError("\"" + key + "." + inner.substr(1));
    }
    return ModelError("\"" + key + "\": " + inner);
}

} // namespace Model
