// The version block of the executable: a data symbol that the application looks up by name,
// kept with its texts in the ELF section ".tdl_version" so tools can find it in the file.
#include "BuildConfig.h"
#include "TdlAbi.h"

#include <array>
#include <cstddef>

namespace {

// Counts characters up to the terminating zero at compile time, so each array below fits its text
// exactly.
constexpr std::size_t textLength(const char* text) {
    std::size_t length = 0;
    while (text[length])
        ++length;
    return length;
}

// Copies N − 1 characters and leaves the last element zero from value-initialisation, so the copy
// is terminated; N must be at most the text's length plus one.
template <std::size_t N> constexpr std::array<char, N> copyText(const char* text) {
    std::array<char, N> copy{};
    for (std::size_t i = 0; i + 1 < N; ++i)
        copy[i] = text[i];
    return copy;
}

// The numeric version from the product version "a.b.c+build".
constexpr std::array<uint16_t, 4> numericVersion(const char* text) {
    std::array<uint16_t, 4> parts{};
    std::size_t part = 0;
    // Digits accumulate into the current part, and each '.' or '+' moves on to the next;
    // "1.2.3+45" gives {1, 2, 3, 45}. Other characters are ignored, and anything after the fourth
    // part is dropped.
    for (const char* p = text; *p && part < 4; ++p) {
        if (*p >= '0' && *p <= '9')
            parts[part] = static_cast<uint16_t>(parts[part] * 10 + (*p - '0'));
        else if (*p == '.' || *p == '+')
            ++part;
    }
    return parts;
}

// Each text becomes a terminated char array in the .tdl_version section; "used" keeps the compiler
// from discarding it.
#define TDL_VERSION_TEXT(name, value)                                                                        \
    __attribute__((section(".tdl_version"), used)) constexpr auto name =                                     \
        copyText<textLength(value) + 1>(value)

TDL_VERSION_TEXT(kProductVersion, BuildConfig::productVersion);
TDL_VERSION_TEXT(kCompanyName, BuildConfig::companyName);
TDL_VERSION_TEXT(kProductName, BuildConfig::productName);
TDL_VERSION_TEXT(kFileDescription, BuildConfig::productName);
TDL_VERSION_TEXT(kInternalName, BuildConfig::productName);
TDL_VERSION_TEXT(kOriginalFilename, "tdl_updated.exe");
TDL_VERSION_TEXT(kLegalCopyright, BuildConfig::legalCopyright);

constexpr std::array<uint16_t, 4> kNumericVersion = numericVersion(BuildConfig::productVersion);

} // namespace

extern "C" {
// Declared with default visibility and C linkage, so the symbol is exported under its plain name
// for the application to look up.
extern __attribute__((visibility("default"))) const TdlVersionInfo tdl_version_info;

// The first field holds the struct's own size, and the product version text fills both of the
// following two text fields.
__attribute__((section(".tdl_version"), used)) const TdlVersionInfo tdl_version_info = {
    sizeof(TdlVersionInfo),
    {kNumericVersion[0], kNumericVersion[1], kNumericVersion[2], kNumericVersion[3]},
    kProductVersion.data(),
    kProductVersion.data(),
    kCompanyName.data(),
    kProductName.data(),
    kFileDescription.data(),
    kInternalName.data(),
    kOriginalFilename.data(),
    kLegalCopyright.data(),
};
}
