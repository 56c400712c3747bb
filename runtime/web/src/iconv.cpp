// The C library of the browser build knows Shift-JIS but not the Windows code page the menu file is written
// in (its NEC and IBM rows). The browser's own decoder knows it: iconv here is that decoder, for conversions
// from that code page to UTF-8, the only ones the runtime makes.
#include <emscripten.h>
#include <iconv.h>

#include <cerrno>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

// clang-format off
// Bytes written to `target`, or -1 when `source` holds no whole characters of the code page (or `target` is
// too small).
EM_JS(int, orris_page_decode_cp932, (const char* source, int size, char* target, int room), {
    let text;
    try {
        text = new TextDecoder("shift_jis", { fatal: true }).decode(HEAPU8.subarray(source, source + size));
    } catch (e) {
        return -1;
    }
    const bytes = new TextEncoder().encode(text);
    if (bytes.length > room) return -1;
    HEAPU8.set(bytes, target);
    return bytes.length;
});
// clang-format on

namespace {

// The one conversion this iconv makes; its descriptor is any value but (iconv_t)-1.
constexpr std::uintptr_t kFromWindowsJapanese = 932;

bool namesWindowsJapanese(std::string code) {
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code == "CP932" || code == "WINDOWS-31J" || code == "SHIFT_JIS" || code == "SJIS" || code == "MS_KANJI";
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
    const std::string target = to;
    if ((target == "UTF-8" || target == "utf-8") && namesWindowsJapanese(from))
        return reinterpret_cast<iconv_t>(kFromWindowsJapanese);
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    if (reinterpret_cast<std::uintptr_t>(cd) != kFromWindowsJapanese) {
        errno = EBADF;
        return static_cast<size_t>(-1);
    }
    if (!in || !*in || !inLeft || *inLeft == 0) return 0;  // no shift state to reset
    // The output room is capped so that a size_t from a 32-bit target fits the page's integers.
    const int room = static_cast<int>(std::min<size_t>(*outLeft, 1u << 30));
    const int written = orris_page_decode_cp932(*in, static_cast<int>(*inLeft), *out, room);
    if (written < 0) {
        errno = EILSEQ;
        return static_cast<size_t>(-1);
    }
    *in += *inLeft;
    *inLeft = 0;
    *out += written;
    *outLeft -= static_cast<size_t>(written);
    return 0;
}

int iconv_close(iconv_t) { return 0; }
}
