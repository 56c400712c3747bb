// Build-time generator of the embedded glyph tables (see font_data.h).
// Reads the X11 PCF bitmap fonts, maps JIS codes to Unicode with the C library's iconv, and writes
// one C++ source holding a sorted code point index and packed 1-bpp glyph pools.
//
// usage: fontgen FONT_DIR OUTPUT.cpp

#include <iconv.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& message) { throw std::runtime_error(message); }

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bits;  // rows padded to whole bytes, MSB first

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), bits(static_cast<std::size_t>(rowBytes() * h)) {}
    int rowBytes() const { return (width + 7) / 8; }
    std::size_t at(int x, int y) const { return static_cast<std::size_t>(y * rowBytes() + x / 8); }
    bool get(int x, int y) const { return (bits[at(x, y)] >> (7 - x % 8)) & 1; }
    void set(int x, int y) { bits[at(x, y)] = static_cast<std::uint8_t>(bits[at(x, y)] | (0x80 >> (x % 8))); }
};

// --- PCF reading -------------------------------------------------------------------------------

constexpr std::int32_t kProperties = 1, kAccelerators = 2, kMetrics = 4, kBitmaps = 8, kEncodings = 32,
                       kBdfAccelerators = 256;

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& data) : data_(data) {}
    void seek(std::size_t pos) { pos_ = pos; }
    std::size_t tell() const { return pos_; }
    void bigEndian(bool on) { big_ = on; }
    std::uint32_t u(int bytes) {
        if (pos_ + static_cast<std::size_t>(bytes) > data_.size()) fail("truncated font file");
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            const std::uint32_t b = data_[pos_ + static_cast<std::size_t>(big_ ? i : bytes - 1 - i)];
            v = (v << 8) | b;
        }
        pos_ += static_cast<std::size_t>(bytes);
        return v;
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u(4)); }
    int i16() { return static_cast<std::int16_t>(u(2)); }
    int u8() { return static_cast<int>(u(1)); }

private:
    const std::vector<std::uint8_t>& data_;
    std::size_t pos_ = 0;
    bool big_ = false;
};

class PcfFont {
public:
    explicit PcfFont(const std::string& path) : path_(path) {
        read(path);
        Reader r(data_);
        if (r.u(4) != 0x70636601) fail(path + ": not a PCF font");  // "\1fcp" read little-endian
        const std::int32_t tables = r.i32();
        for (std::int32_t i = 0; i < tables; ++i) {
            const std::int32_t type = r.i32();
            r.i32();  // format, repeated at the start of the table
            r.i32();  // size
            toc_[type] = static_cast<std::size_t>(r.i32());
        }
        readProperties();
        readAccelerators();
        readMetrics();
        readBitmaps();
        readEncodings();
    }

    std::string property(const std::string& name) const {
        const auto it = properties_.find(name);
        return it == properties_.end() ? std::string() : it->second;
    }
    int height() const { return ascent_ + descent_; }
    const std::string& path() const { return path_; }

    // The glyph of `code` drawn into its full cell: advance width by font height, baseline at the font ascent.
    std::optional<Bitmap> cell(unsigned code) const {
        const unsigned b1 = code >> 8, b2 = code & 0xFF;
        if (b1 < minByte1_ || b1 > maxByte1_ || b2 < minByte2_ || b2 > maxByte2_) return std::nullopt;
        const std::size_t slot = (b1 - minByte1_) * (maxByte2_ - minByte2_ + 1) + (b2 - minByte2_);
        const unsigned glyph = encoding_[slot];
        if (glyph == 0xFFFF || glyph >= metrics_.size()) return std::nullopt;
        const Metric& m = metrics_[glyph];
        const int w = m.right - m.left;
        const int h = m.ascent + m.descent;
        const int rowBytes = (w + 8 * pad_ - 1) / (8 * pad_) * pad_;
        Bitmap out(m.width, height());
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t byte = offsets_[glyph] + static_cast<std::size_t>(y * rowBytes + x / 8);
                if (byte >= bits_.size()) fail(path_ + ": glyph bitmap out of range");
                if (!((bits_[byte] >> (7 - x % 8)) & 1)) continue;
                const int cx = m.left + x, cy = ascent_ - m.ascent + y;
                if (cx >= 0 && cx < out.width && cy >= 0 && cy < out.height) out.set(cx, cy);
            }
        }
        return out;
    }

private:
    struct Metric {
        int left, right, width, ascent, descent;
    };

    void read(const std::string& path) {
        gzFile f = gzopen(path.c_str(), "rb");
        if (!f) fail("cannot open " + path);
        std::array<std::uint8_t, 65536> buf;
        int n;
        while ((n = gzread(f, buf.data(), static_cast<unsigned>(buf.size()))) > 0)
            data_.insert(data_.end(), buf.begin(), buf.begin() + n);
        gzclose(f);
        if (n < 0) fail("cannot read " + path);
    }

    // Positions the reader at a table and returns its format word.
    std::int32_t open(Reader& r, std::int32_t type) const {
        const auto it = toc_.find(type);
        if (it == toc_.end()) fail(path_ + ": missing PCF table " + std::to_string(type));
        r.seek(it->second);
        r.bigEndian(false);
        const std::int32_t format = r.i32();
        r.bigEndian(format & 4);
        return format;
    }

    void readProperties() {
        Reader r(data_);
        open(r, kProperties);
        const std::int32_t n = r.i32();
        struct Prop {
            std::int32_t name, value;
            bool isString;
        };
        std::vector<Prop> props;
        for (std::int32_t i = 0; i < n; ++i) {
            Prop p{};
            p.name = r.i32();
            p.isString = r.u8() != 0;
            p.value = r.i32();
            props.push_back(p);
        }
        if (n & 3) r.seek(r.tell() + static_cast<std::size_t>(4 - (n & 3)));
        r.i32();  // string pool size
        const std::size_t pool = r.tell();
        auto str = [&](std::int32_t off) {
            std::string s;
            for (std::size_t i = pool + static_cast<std::size_t>(off); i < data_.size() && data_[i]; ++i)
                s += static_cast<char>(data_[i]);
            return s;
        };
        for (const Prop& p : props) properties_[str(p.name)] = p.isString ? str(p.value) : std::to_string(p.value);
    }

    void readAccelerators() {
        Reader r(data_);
        open(r, toc_.count(kBdfAccelerators) ? kBdfAccelerators : kAccelerators);
        r.seek(r.tell() + 8);  // flag bytes
        ascent_ = r.i32();
        descent_ = r.i32();
    }

    void readMetrics() {
        Reader r(data_);
        const std::int32_t format = open(r, kMetrics);
        const bool compressed = (format & 0xFFFFFF00) == 0x100;
        const int n = compressed ? r.i16() : r.i32();
        for (int i = 0; i < n; ++i) {
            Metric m{};
            if (compressed) {
                m.left = r.u8() - 0x80;
                m.right = r.u8() - 0x80;
                m.width = r.u8() - 0x80;
                m.ascent = r.u8() - 0x80;
                m.descent = r.u8() - 0x80;
            } else {
                m.left = r.i16();
                m.right = r.i16();
                m.width = r.i16();
                m.ascent = r.i16();
                m.descent = r.i16();
                r.i16();  // attributes
            }
            metrics_.push_back(m);
        }
    }

    void readBitmaps() {
        Reader r(data_);
        const std::int32_t format = open(r, kBitmaps);
        const std::int32_t n = r.i32();
        for (std::int32_t i = 0; i < n; ++i) offsets_.push_back(static_cast<std::size_t>(r.i32()));
        std::array<std::int32_t, 4> sizes{};
        for (auto& s : sizes) s = r.i32();
        pad_ = 1 << (format & 3);
        const std::size_t start = r.tell();
        const auto size = static_cast<std::size_t>(sizes[static_cast<std::size_t>(format & 3)]);
        if (start + size > data_.size()) fail(path_ + ": truncated bitmaps");
        bits_.assign(data_.begin() + static_cast<std::ptrdiff_t>(start),
                     data_.begin() + static_cast<std::ptrdiff_t>(start + size));
        // Normalise to MSB-first bits and bytes, as the X server does.
        const bool msbBit = format & 8, msbByte = format & 4;
        if (!msbBit) {
            for (auto& b : bits_) {
                std::uint8_t v = 0;
                for (int i = 0; i < 8; ++i) v = static_cast<std::uint8_t>(v | (((b >> i) & 1) << (7 - i)));
                b = v;
            }
        }
        const std::size_t unit = std::size_t{1} << ((format >> 4) & 3);
        if (msbBit != msbByte && unit > 1)
            for (std::size_t i = 0; i + unit <= bits_.size(); i += unit)
                std::reverse(bits_.begin() + static_cast<std::ptrdiff_t>(i),
                             bits_.begin() + static_cast<std::ptrdiff_t>(i + unit));
    }

    void readEncodings() {
        Reader r(data_);
        open(r, kEncodings);
        minByte2_ = static_cast<unsigned>(r.i16());
        maxByte2_ = static_cast<unsigned>(r.i16());
        minByte1_ = static_cast<unsigned>(r.i16());
        maxByte1_ = static_cast<unsigned>(r.i16());
        r.i16();  // default char
        const std::size_t n = (maxByte2_ - minByte2_ + 1) * (maxByte1_ - minByte1_ + 1);
        for (std::size_t i = 0; i < n; ++i) encoding_.push_back(static_cast<std::uint16_t>(r.u(2)));
    }

    std::string path_;
    std::vector<std::uint8_t> data_;
    std::map<std::int32_t, std::size_t> toc_;
    std::map<std::string, std::string> properties_;
    int ascent_ = 0, descent_ = 0, pad_ = 1;
    std::vector<Metric> metrics_;
    std::vector<std::size_t> offsets_;
    std::vector<std::uint8_t> bits_;
    unsigned minByte1_ = 0, maxByte1_ = 0, minByte2_ = 0, maxByte2_ = 0;
    std::vector<std::uint16_t> encoding_;
};

// --- JIS to Unicode ------------------------------------------------------------------------------

class Decoder {
public:
    explicit Decoder(const char* charset) : cd_(iconv_open("UTF-32LE", charset)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) fail(std::string("iconv lacks the ") + charset + " converter");
    }
    ~Decoder() { iconv_close(cd_); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The single code point the bytes stand for, or nothing (unmapped, or a combining sequence).
    std::optional<char32_t> operator()(std::string bytes) const {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 32> out{};
        char* in = bytes.data();
        std::size_t inLeft = bytes.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        if (iconv(cd_, &in, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) || inLeft) return std::nullopt;
        if (iconv(cd_, nullptr, nullptr, &o, &outLeft) == static_cast<std::size_t>(-1)) return std::nullopt;
        if (out.size() - outLeft != 4) return std::nullopt;
        char32_t cp = 0;
        for (int i = 3; i >= 0; --i) cp = (cp << 8) | static_cast<unsigned char>(out[static_cast<std::size_t>(i)]);
        return cp;
    }

private:
    iconv_t cd_;
};

// Code point to EUC-JISX0213 bytes (3 bytes, 0x8F first, for plane 2), or nothing.
class Encoder {
public:
    explicit Encoder(const char* charset) : cd_(iconv_open(charset, "UTF-32LE")) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) fail(std::string("iconv lacks the ") + charset + " converter");
    }
    ~Encoder() { iconv_close(cd_); }
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    std::string operator()(char32_t cp) const {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 4> in{};
        for (std::size_t i = 0; i < 4; ++i) in[i] = static_cast<char>((cp >> (8 * i)) & 0xFF);
        std::array<char, 16> out{};
        char* ip = in.data();
        std::size_t inLeft = in.size();
        char* o = out.data();
        std::size_t outLeft = out.size();
        // The encoder holds back possible bases of combining pairs until flushed.
        if (iconv(cd_, &ip, &inLeft, &o, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(cd_, nullptr, nullptr, &o, &outLeft) == static_cast<std::size_t>(-1))
            return {};
        return std::string(out.data(), out.size() - outLeft);
    }

private:
    iconv_t cd_;
};

std::string hex(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

std::string euc(int row, int cell) {
    return {static_cast<char>(row + 0xA0), static_cast<char>(cell + 0xA0)};
}

// --- glyph set -----------------------------------------------------------------------------------

// One drawn character, reachable from one or more code points.
struct Group {
    std::vector<char32_t> codePoints;
    bool half = false;
    Bitmap gothic16, mincho16, dot24;
};

// 1.5x scale: each 2x2 block becomes 3x3, the middle row and column being the OR of their
// neighbours, so every 1-pixel stroke becomes 2 pixels wide and no gap closes up.
Bitmap scale3to2(const Bitmap& src) {
    Bitmap dst(src.width * 3 / 2, src.height * 3 / 2);
    auto sources = [](int d, int& a, int& b) {
        a = d / 3 * 2 + (d % 3 == 2 ? 1 : 0);
        b = d / 3 * 2 + (d % 3 == 0 ? 0 : 1);
    };
    for (int y = 0; y < dst.height; ++y) {
        int y0, y1;
        sources(y, y0, y1);
        for (int x = 0; x < dst.width; ++x) {
            int x0, x1;
            sources(x, x0, x1);
            if (src.get(x0, y0) || src.get(x1, y0) || src.get(x0, y1) || src.get(x1, y1)) dst.set(x, y);
        }
    }
    return dst;
}

class GlyphSet {
public:
    // Adds a character; code points already present keep their earlier glyph.
    void add(std::vector<char32_t> cps, bool half, const Bitmap& gothic, const Bitmap& mincho) {
        std::vector<char32_t> fresh;
        for (char32_t cp : cps)
            if (!index_.count(cp) && std::find(fresh.begin(), fresh.end(), cp) == fresh.end()) fresh.push_back(cp);
        if (fresh.empty()) return;
        for (char32_t cp : fresh) index_[cp] = groups_.size();
        groups_.push_back({fresh, half, gothic, mincho, {}});
    }
    // Lets `cp` show the glyph of `existing` unless it has one already.
    void alias(char32_t cp, char32_t existing) {
        const auto it = index_.find(existing);
        if (it == index_.end() || index_.count(cp)) return;
        index_[cp] = it->second;
        groups_[it->second].codePoints.push_back(cp);
    }
    std::vector<Group>& groups() { return groups_; }
    const std::map<char32_t, std::size_t>& index() const { return index_; }
    const Group* find(char32_t cp) const {
        const auto it = index_.find(cp);
        return it == index_.end() ? nullptr : &groups_[it->second];
    }

private:
    std::vector<Group> groups_;
    std::map<char32_t, std::size_t> index_;
};

// Identical glyphs are stored once.
class Pool {
public:
    explicit Pool(std::size_t glyphBytes) : glyphBytes_(glyphBytes) {}
    std::uint16_t add(const Bitmap& b) {
        if (b.bits.size() != glyphBytes_) fail("internal: glyph of unexpected size");
        const auto [it, added] = seen_.emplace(b.bits, seen_.size());
        if (added) bytes_.insert(bytes_.end(), b.bits.begin(), b.bits.end());
        if (it->second > 0xFFFF) fail("too many glyphs for 16-bit glyph numbers");
        return static_cast<std::uint16_t>(it->second);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::size_t glyphBytes_;
    std::map<std::vector<std::uint8_t>, std::size_t> seen_;
    std::vector<std::uint8_t> bytes_;
};

PcfFont loadFont(const std::string& dir, const std::string& file, const std::string& registry, int height,
                 const std::string& package) {
    const std::string path = dir + "/" + file;
    if (!std::ifstream(path)) fail(path + " is missing: install the Debian package " + package);
    PcfFont font(path);
    const std::string got = font.property("CHARSET_REGISTRY") + "-" + font.property("CHARSET_ENCODING");
    if (got.rfind(registry, 0) != 0) fail(path + ": expected charset " + registry + ", found " + got);
    if (font.height() != height) fail(path + ": expected " + std::to_string(height) + "-dot font");
    return font;
}

Bitmap cellOf(const PcfFont& font, unsigned code, int width) {
    std::optional<Bitmap> b = font.cell(code);
    if (!b || b->width != width)
        fail(font.path() + ": no " + std::to_string(width) + "-pixel glyph for code " + std::to_string(code));
    return *b;
}

// Printable bytes go in as they are; the rest as 3-digit octal escapes, which can't swallow a following digit.
void writeBytes(std::ostream& out, const char* name, const std::vector<std::uint8_t>& bytes) {
    out << "const unsigned char " << name << "[" << bytes.size() + 1 << "] =\n\"";
    int column = 0;
    for (std::uint8_t b : bytes) {
        if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\' && b != '?') {
            out << static_cast<char>(b);
            ++column;
        } else {
            const char esc[5] = {'\\', static_cast<char>('0' + (b >> 6)), static_cast<char>('0' + ((b >> 3) & 7)),
                                 static_cast<char>('0' + (b & 7)), 0};
            out << esc;
            column += 4;
        }
        if (column >= 120) {
            out << "\"\n\"";
            column = 0;
        }
    }
    out << "\";\n";
}

template <typename T>
void writeNumbers(std::ostream& out, const char* type, const char* name, const std::vector<T>& values) {
    out << "const " << type << " " << name << "[" << values.size() << "] = {";
    for (std::size_t i = 0; i < values.size(); ++i) out << (i % 16 ? " " : "\n") << std::uint32_t{values[i]} << ",";
    out << "\n};\n";
}

void run(const std::string& dir, const std::string& output) {
    const PcfFont ascii = loadFont(dir, "shnm8x16a.pcf.gz", "ISO8859-1", 16, "xfonts-shinonome");
    const PcfFont kana = loadFont(dir, "shnm8x16r.pcf.gz", "JISX0201", 16, "xfonts-shinonome");
    const PcfFont gothic = loadFont(dir, "shnmk16.pcf.gz", "JISX0208", 16, "xfonts-shinonome");
    const PcfFont mincho = loadFont(dir, "shnmk16min.pcf.gz", "JISX0208", 16, "xfonts-shinonome");
    const PcfFont jis2004 = loadFont(dir, "jiskan16-2004-1.pcf.gz", "JISX0213.2004-1", 16, "xfonts-jisx0213");
    const PcfFont jis2000 = loadFont(dir, "jiskan16-2000-2.pcf.gz", "JISX0213.2000-2", 16, "xfonts-jisx0213");
    const PcfFont unicode16 = loadFont(dir, "f16.pcf.gz", "ISO10646-1", 16, "xfonts-efont-unicode");
    const PcfFont full24 = loadFont(dir, "f24.pcf.gz", "ISO10646-1", 24, "xfonts-efont-unicode");
    const PcfFont half24 = loadFont(dir, "h24.pcf.gz", "ISO10646-1", 24, "xfonts-efont-unicode");

    const Decoder eucJp("EUC-JP"), eucJpMs("EUC-JP-MS"), eucJisx0213("EUC-JISX0213"), cp932("CP932");
    const Encoder toJisx0213("EUC-JISX0213");
    GlyphSet set;

    for (unsigned c = 0x20; c <= 0x7E; ++c) {
        const Bitmap b = cellOf(ascii, c, 8);
        set.add({c}, true, b, b);
    }
    for (unsigned c = 0xA1; c <= 0xDF; ++c) {
        const Bitmap b = cellOf(kana, c, 8);
        set.add({0xFF61 + (c - 0xA1)}, true, b, b);
    }
    // JIS X 0208 under every mapping in use: the JIS table, Windows' (EUC-JP-MS) and JIS X 0213's,
    // so text typed under either convention finds the glyph.
    for (int row = 1; row <= 94; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            const auto code = static_cast<unsigned>((row + 0x20) << 8 | (cell + 0x20));
            const std::optional<Bitmap> g = gothic.cell(code);
            if (!g) continue;
            const std::optional<Bitmap> m = mincho.cell(code);
            std::vector<char32_t> cps;
            for (const Decoder* d : {&eucJp, &eucJpMs, &eucJisx0213})
                if (const auto cp = (*d)(euc(row, cell))) cps.push_back(*cp);
            if (cps.empty()) fail("no Unicode mapping for JIS X 0208 code " + std::to_string(code));
            if (g->width != 16 || (m && m->width != 16)) fail("JIS X 0208 glyph not 16 pixels wide");
            set.add(cps, false, *g, m ? *m : *g);
        }
    }
    // The rest of JIS X 0213 plane 1, NEC row 13 included (also under its Windows mapping).
    for (int row = 1; row <= 94; ++row) {
        for (int cell = 1; cell <= 94; ++cell) {
            const auto code = static_cast<unsigned>((row + 0x20) << 8 | (cell + 0x20));
            const std::optional<Bitmap> g = jis2004.cell(code);
            if (!g || g->width != 16) continue;
            std::vector<char32_t> cps;
            if (const auto cp = eucJisx0213(euc(row, cell))) cps.push_back(*cp);
            if (row == 13)
                if (const auto cp = eucJpMs(euc(row, cell))) cps.push_back(*cp);
            set.add(cps, false, *g, *g);
        }
    }

    // Windows' IBM extension compatibility ideographs that are canonically the same as a JIS kanji.
    const std::pair<char32_t, char32_t> canonical[] = {
        {0xFA12, 0x6674}, {0xFA17, 0x76CA}, {0xFA18, 0x793C}, {0xFA1C, 0x9756}, {0xFA1D, 0x7CBE}, {0xFA1E, 0x7FBD},
        {0xFA25, 0x9038}, {0xFA2A, 0x98EF}, {0xFA2B, 0x98FC}, {0xFA2C, 0x9928}, {0xFA2D, 0x9DB4},
    };
    for (const auto& [compat, unified] : canonical) set.alias(compat, unified);
    // The rest of what Windows Shift-JIS can type (the IBM extensions), from JIS X 0213 plane 2 or the
    // 16-dot Unicode font. The user-defined area (leads 0xF0-0xF9) is left out.
    std::set<char32_t> uncovered;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if ((lead >= 0xA0 && lead <= 0xDF) || (lead >= 0xF0 && lead <= 0xF9)) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::optional<char32_t> cp = cp932({static_cast<char>(lead), static_cast<char>(trail)});
            if (!cp || *cp < 0x80 || set.find(*cp)) continue;
            std::optional<Bitmap> g;
            const std::string jis = toJisx0213(*cp);
            if (jis.size() == 3 && static_cast<unsigned char>(jis[0]) == 0x8F)
                g = jis2000.cell((static_cast<unsigned>(static_cast<unsigned char>(jis[1])) - 0x80) << 8 |
                                 (static_cast<unsigned>(static_cast<unsigned char>(jis[2])) - 0x80));
            if (!g || g->width != 16) g = unicode16.cell(static_cast<unsigned>(*cp));
            if (g && g->width == 16) {
                set.add({*cp}, false, *g, *g);
            } else {
                uncovered.insert(*cp);
            }
        }
    }
    // Undecodable text shows the geta mark, as Japanese systems do.
    set.alias(0xFFFD, 0x3013);

    // Pairs that must share a glyph whichever convention produced the text.
    const std::vector<std::pair<char32_t, char32_t>> variants = {
        {0xFF5E, 0x301C}, {0xFF0D, 0x2212}, {0x2225, 0x2016}, {0xFFE0, 0x00A2},
        {0xFFE1, 0x00A3}, {0xFFE2, 0x00AC}, {0x2014, 0x2015},
    };
    for (const auto& [a, b] : variants) {
        if (!set.find(a) || set.find(a) != set.find(b))
            fail("mapping variants " + hex(a) + " / " + hex(b) + " do not share a glyph");
    }

    int scaled = 0;
    for (Group& g : set.groups()) {
        const int width = g.half ? 12 : 24;
        const PcfFont& source = g.half ? half24 : full24;
        for (char32_t cp : g.codePoints) {
            // Half-width glyphs in the 24-dot set exist only for ASCII and Latin; katakana get scaled.
            if (g.half && cp > 0x7F) break;
            std::optional<Bitmap> b = source.cell(static_cast<unsigned>(cp));
            if (b && b->width == width) {
                g.dot24 = *b;
                break;
            }
        }
        if (g.dot24.bits.empty()) {
            g.dot24 = scale3to2(g.gothic16);
            ++scaled;
        }
    }

    Pool poolHalf16(16), poolFull16(32), poolHalf24(48), poolFull24(72);
    std::vector<char32_t> cps;
    std::vector<std::uint16_t> g16, m16, d24;
    for (const auto& [cp, i] : set.index()) {
        const Group& g = set.groups()[i];
        cps.push_back(cp);
        g16.push_back((g.half ? poolHalf16 : poolFull16).add(g.gothic16));
        m16.push_back((g.half ? poolHalf16 : poolFull16).add(g.mincho16));
        d24.push_back((g.half ? poolHalf24 : poolFull24).add(g.dot24));
    }

    std::ostringstream out;
    out << "// Generated by fontgen from the fonts in " << dir << ". Do not edit.\n"
        << "#include \"font_data.h\"\n\nnamespace orris::font::data {\n"
        << "const std::size_t count = " << cps.size() << ";\n";
    writeNumbers(out, "char32_t", "codePoints", cps);
    writeNumbers(out, "std::uint16_t", "gothic16", g16);
    writeNumbers(out, "std::uint16_t", "mincho16", m16);
    writeNumbers(out, "std::uint16_t", "dot24", d24);
    writeBytes(out, "half16", poolHalf16.bytes());
    writeBytes(out, "full16", poolFull16.bytes());
    writeBytes(out, "half24", poolHalf24.bytes());
    writeBytes(out, "full24", poolFull24.bytes());
    out << "}\n";

    const std::string tmp = output + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary);
        file << out.str();
        if (!file.flush()) fail("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), output.c_str()) != 0) fail("cannot write " + output);

    const std::size_t bitmapBytes = poolHalf16.bytes().size() + poolFull16.bytes().size() +
                                    poolHalf24.bytes().size() + poolFull24.bytes().size();
    std::cout << "fontgen: " << cps.size() << " code points, " << set.groups().size() << " glyphs (" << scaled
              << " scaled to 24 dots), " << bitmapBytes << " bytes of bitmaps + " << cps.size() * 10
              << " bytes of index\n";
    if (!uncovered.empty()) {
        std::cout << "fontgen: no glyph in any font for " << uncovered.size() << " Windows characters:";
        for (char32_t cp : uncovered) std::cout << " " << hex(cp);
        std::cout << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontgen FONT_DIR OUTPUT.cpp\n";
        return 2;
    }
    try {
        run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "fontgen: error: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
