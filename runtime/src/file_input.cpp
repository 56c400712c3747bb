// Sequential input from a text file, as the launcher reads its menu.
#include <iconv.h>

#include <cerrno>
#include <cmath>

#include "orris/runtime.h"
#include "orris/text.h"
#include "runtime_state.h"

namespace orris {

namespace {

bool validUtf8(std::string_view s) {
    for (char32_t cp : decodeUtf8(s))
        if (cp == 0xFFFD) return false;
    return true;
}

// Shift-JIS (Windows code page 932) to UTF-8; a byte sequence that is not a character shows as 〓.
std::string fromShiftJis(std::string_view in) {
    static iconv_t cd = iconv_open("UTF-8", "CP932");
    std::string out;
    std::size_t i = 0;
    while (i < in.size()) {
        const auto b = static_cast<unsigned char>(in[i]);
        if (b < 0x80) {
            out += static_cast<char>(b);
            ++i;
            continue;
        }
        if (b >= 0xA1 && b <= 0xDF) {  // half-width katakana
            out += encodeUtf8(0xFF61 + (b - 0xA1));
            ++i;
            continue;
        }
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        std::size_t len = lead && i + 1 < in.size() ? 2 : 1;
        std::string converted;
        if (len == 2 && cd != reinterpret_cast<iconv_t>(-1)) {
            char src[2] = {in[i], in[i + 1]};
            char dst[8];
            char* sp = src;
            char* dp = dst;
            std::size_t sl = 2, dl = sizeof dst;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &sp, &sl, &dp, &dl) != static_cast<std::size_t>(-1) && sl == 0)
                converted.assign(dst, static_cast<std::size_t>(dp - dst));
        }
        if (converted.empty()) {
            out += "〓";
            // A bad trail byte that is itself plain text is kept as text.
            len = (len == 2 && static_cast<unsigned char>(in[i + 1]) < 0x40) ? 1 : len;
        } else {
            out += converted;
        }
        i += len;
    }
    return out;
}

}  // namespace

void InputFile::open(const std::string& path) {
    rt().safePoint();
    close();
    const auto read = rt().host_->readFile(path);
    if (!read) throw RuntimeError(error::kFileNotFound, path + ": file not found or not readable");
    std::string bytes = *read;
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    const std::string text = validUtf8(bytes) ? bytes : fromShiftJis(bytes);
    path_ = path;
    lines_.clear();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string ln = text.substr(start, end - start);
        if (!ln.empty() && ln.back() == '\r') ln.pop_back();
        lines_.push_back(std::move(ln));
        start = end + 1;
    }
    next_ = 0;
    column_ = 0;
    open_ = true;
}

double InputFile::inputNumber() {
    rt().safePoint();
    if (eof()) throw RuntimeError(error::kInputPastEnd, path_ + ": input past end of file");
    const std::string& ln = lines_[next_];
    const std::size_t lineNo = next_ + 1;
    std::size_t comma = ln.find(',', column_);
    std::string field = ln.substr(column_, comma == std::string::npos ? std::string::npos : comma - column_);
    if (comma == std::string::npos) {
        ++next_;
        column_ = 0;
    } else {
        column_ = comma + 1;
    }
    const std::size_t a = field.find_first_not_of(" \t");
    const std::size_t b = field.find_last_not_of(" \t");
    field = a == std::string::npos ? "" : field.substr(a, b - a + 1);
    char* end = nullptr;
    errno = 0;
    const double v = field.empty() ? 0 : std::strtod(field.c_str(), &end);
    if (field.empty() || end != field.c_str() + field.size() || errno == ERANGE || !std::isfinite(v))
        throw RuntimeError(error::kTypeMismatch,
                           path_ + ", line " + std::to_string(lineNo) + ": not a number: \"" + field + "\"");
    return v;
}

std::string InputFile::lineInput() {
    rt().safePoint();
    if (eof()) throw RuntimeError(error::kInputPastEnd, path_ + ": input past end of file");
    std::string ln = lines_[next_].substr(std::min(column_, lines_[next_].size()));
    ++next_;
    column_ = 0;
    return ln;
}

bool InputFile::eof() const { return !open_ || next_ >= lines_.size(); }

void InputFile::close() {
    open_ = false;
    lines_.clear();
    next_ = 0;
    column_ = 0;
}

}  // namespace orris
