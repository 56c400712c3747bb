#pragma once
// What the fuzz targets hold every reader to; a broken promise stops the fuzzer with the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "orris/utf8.h"

namespace orris::fuzz {

inline void require(bool ok, const char* promise) {
    if (ok) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

inline bool wellFormedUtf8(std::string_view s) {
    for (std::size_t pos = 0; pos < s.size();) {
        const std::size_t at = pos;
        if (utf8::decode(s, pos) == U'\uFFFD' && s.substr(at, pos - at) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

// An error message as a learner or a test author reads it: UTF-8, no control bytes, short.
inline void requireReadableMessage(std::string_view message, std::size_t limit) {
    require(wellFormedUtf8(message), "an error message is UTF-8");
    require(message.size() <= limit, "an error message quotes only a short excerpt");
    for (unsigned char c : message) require(c >= 0x20 && c != 0x7F, "an error message holds no control bytes");
}

}  // namespace orris::fuzz
