// libFuzzer entry: every list parser of the item model, and the reading-list names, read the same
// bytes and write back what they read. Only the model's own error may leave a reader; any other
// exception, a crash or undefined behaviour is a finding.
#include "ModelParsers.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ModelParsers::runAll(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
