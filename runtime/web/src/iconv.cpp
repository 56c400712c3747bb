// The C library of the browser build knows Shift-JIS but not the Windows code page the menu file is written
// in (its NEC and IBM rows). The browser's own decoder knows it: iconv here is that decoder, for conversions
// from that code page to UTF-8 or UTF-32LE, the only ones the runtime makes.
#include <emscripten.h>
#include <iconv.h>

#include <cerrno>
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

// clang-format off
// Bytes written to `target` (UTF-8, or UTF-32LE when `wide`), or -1 when `source` holds no whole characters of
// the code page (or `target` is too small).
EM_JS(int, orris_page_decode_cp932, (const char* source, int size, char* target, int room, int wide), {
    let text;
    try {
        text = new TextDecoder("shift_jis", { fatal: true }).decode(HEAPU8.subarray(source, source + size));
    } catch (e) {
        return -1;
    }
    const bytes = wide ? new Uint8Array(Uint32Array.from(text, (c) => c.codePointAt(0)).buffer)
                       : new TextEncoder().encode(text);
    if (bytes.length > room) return -1;
    HEAPU8.set(bytes, target);
    return bytes.length;
});
// clang-format on

namespace {

// The conversions this iconv makes, as descriptors: any value but (iconv_t)-1.
constexpr std::uintptr_t kToUtf8 = 932;
constexpr std::uintptr_t kToUtf32 = 9320;

bool namesWindowsJapanese(std::string code) {
    for (char& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code == "CP932" || code == "WINDOWS-31J" || code == "SHIFT_JIS" || code == "SJIS" || code == "MS_KANJI";
}

}  // namespace

extern "C" {

iconv_t iconv_open(const char* to, const char* from) {
    std::string target = to;
    for (char& c : target) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (namesWindowsJapanese(from) && (target == "UTF-8" || target == "UTF-32LE"))
        return reinterpret_cast<iconv_t>(target == "UTF-8" ? kToUtf8 : kToUtf32);
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
    const auto conversion = reinterpret_cast<std::uintptr_t>(cd);
    if (conversion != kToUtf8 && conversion != kToUtf32) {
        errno = EBADF;
        return static_cast<size_t>(-1);
    }
    if (!in || !*in || !inLeft || *inLeft == 0) return 0;  // no shift state to reset
    // The output room is capped so that a size_t from a 32-bit target fits the page's integers.
    const int room = static_cast<int>(std::min<size_t>(*outLeft, 1u << 30));
    const int written =
        orris_page_decode_cp932(*in, static_cast<int>(*inLeft), *out, room, conversion == kToUtf32 ? 1 : 0);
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
