#include "window_parts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "orris/runtime.h"
#include "orris/screen.h"
#include "orris/text.h"

namespace orris::sdl {

namespace {

KeyAction key(const std::string& k) { return {KeyAction::Kind::Key, k, 0, TeacherKey::Pause}; }
KeyAction functionKey(int n) { return {KeyAction::Kind::FunctionKey, "", n, TeacherKey::Pause}; }
KeyAction teacher(TeacherKey t) { return {KeyAction::Kind::Teacher, "", 0, t}; }

// Half-width forms of the hiragana ぁ (U+3041) … ゔ (U+3094); katakana use the same table.
constexpr std::string_view kHalfWidthKana[] = {
    "ｧ",  "ｱ",  "ｨ",  "ｲ",  "ｩ",  "ｳ",  "ｪ",  "ｴ",  "ｫ",  "ｵ",  "ｶ",  "ｶﾞ", "ｷ",  "ｷﾞ", "ｸ",  "ｸﾞ",
    "ｹ",  "ｹﾞ", "ｺ",  "ｺﾞ", "ｻ",  "ｻﾞ", "ｼ",  "ｼﾞ", "ｽ",  "ｽﾞ", "ｾ",  "ｾﾞ", "ｿ",  "ｿﾞ", "ﾀ",  "ﾀﾞ",
    "ﾁ",  "ﾁﾞ", "ｯ",  "ﾂ",  "ﾂﾞ", "ﾃ",  "ﾃﾞ", "ﾄ",  "ﾄﾞ", "ﾅ",  "ﾆ",  "ﾇ",  "ﾈ",  "ﾉ",  "ﾊ",  "ﾊﾞ",
    "ﾊﾟ", "ﾋ",  "ﾋﾞ", "ﾋﾟ", "ﾌ",  "ﾌﾞ", "ﾌﾟ", "ﾍ",  "ﾍﾞ", "ﾍﾟ", "ﾎ",  "ﾎﾞ", "ﾎﾟ", "ﾏ",  "ﾐ",  "ﾑ",
    "ﾒ",  "ﾓ",  "ｬ",  "ﾔ",  "ｭ",  "ﾕ",  "ｮ",  "ﾖ",  "ﾗ",  "ﾘ",  "ﾙ",  "ﾚ",  "ﾛ",  "ﾜ",  "ﾜ",  "ｲ",
    "ｴ",  "ｦ",  "ﾝ",  "ｳﾞ",
};
constexpr char32_t kFirstHiragana = 0x3041;
constexpr char32_t kFirstKatakana = 0x30A1;
constexpr char32_t kKanaCount = std::size(kHalfWidthKana);

struct Fold {
    char32_t from;
    std::string_view to;
};
constexpr Fold kPunctuation[] = {
    {U'　', " "}, {U'。', "｡"}, {U'「', "｢"}, {U'」', "｣"}, {U'、', "､"},
    {U'・', "･"}, {U'ー', "ｰ"}, {U'゛', "ﾞ"}, {U'゜', "ﾟ"},
};

}  // namespace

KeyAction keyDownAction(SDL_Keycode sym, Uint16 mod) {
    const bool alt = (mod & KMOD_ALT) != 0;
    const bool numLock = (mod & KMOD_NUM) != 0;
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return alt ? teacher(TeacherKey::Fullscreen) : key(key::kEnter);
        case SDLK_ESCAPE: return key(key::kEsc);
        case SDLK_TAB: return key(key::kTab);
        case SDLK_HOME: return key(key::kHome);
        case SDLK_DELETE: return key(key::kDel);
        case SDLK_RIGHT: return key(key::kRight);
        case SDLK_LEFT: return key(key::kLeft);
        case SDLK_UP: return key(key::kUp);
        case SDLK_DOWN: return key(key::kDown);
        case SDLK_F1: return functionKey(1);
        case SDLK_F2: return functionKey(2);
        case SDLK_F3: return functionKey(3);
        case SDLK_F4: return functionKey(4);
        case SDLK_F5: return functionKey(5);
        case SDLK_F6: return teacher((mod & KMOD_SHIFT) != 0 ? TeacherKey::PenInk : TeacherKey::Pen);
        case SDLK_F10: return functionKey(10);
        case SDLK_F7: return teacher(TeacherKey::Slower);
        case SDLK_F8: return teacher(TeacherKey::Faster);
        case SDLK_F9:
        case SDLK_PAUSE: return teacher(TeacherKey::Pause);
        case SDLK_F11: return teacher(TeacherKey::Fullscreen);
        case SDLK_F12: return teacher(TeacherKey::HardCopy);
        default: break;
    }
    // With Num Lock off the keypad moves instead of typing digits.
    if (!numLock) {
        switch (sym) {
            case SDLK_KP_8: return key(key::kUp);
            case SDLK_KP_2: return key(key::kDown);
            case SDLK_KP_4: return key(key::kLeft);
            case SDLK_KP_6: return key(key::kRight);
            case SDLK_KP_7: return key(key::kHome);
            case SDLK_KP_PERIOD: return key(key::kDel);
            default: break;
        }
    }
    return {};
}

std::string foldComposition(std::string_view utf8) {
    std::string out;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp >= 0xFF01 && cp <= 0xFF5E) {
            out += static_cast<char>(cp - 0xFEE0);
            continue;
        }
        if (cp >= kFirstHiragana && cp < kFirstHiragana + kKanaCount) {
            out += kHalfWidthKana[cp - kFirstHiragana];
            continue;
        }
        if (cp >= kFirstKatakana && cp < kFirstKatakana + kKanaCount) {
            out += kHalfWidthKana[cp - kFirstKatakana];
            continue;
        }
        const auto* fold = std::find_if(std::begin(kPunctuation), std::end(kPunctuation),
                                        [cp](const Fold& f) { return f.from == cp; });
        out += fold != std::end(kPunctuation) ? std::string(fold->to) : encodeUtf8(cp);
    }
    return out;
}

int fittingScale(int usableWidth, int usableHeight) {
    const int byWidth = (usableWidth - kFrameAllowanceX) / kWidth;
    const int byHeight = (usableHeight - kFrameAllowanceY) / kHeight;
    return std::clamp(std::min(byWidth, byHeight), 1, kMaxScale);
}

Viewport viewportFor(int outputWidth, int outputHeight) {
    Viewport v;
    v.scale = std::max(1, std::min(outputWidth / kWidth, outputHeight / kHeight));
    v.x = std::max(0, (outputWidth - kWidth * v.scale) / 2);
    v.y = std::max(0, (outputHeight - kHeight * v.scale) / 2);
    return v;
}

ScreenPoint toScreen(int windowX, int windowY, const Viewport& view) {
    // Floor division, so that the border left of the picture does not land on column 0's pixels by rounding.
    auto along = [&](int w, int origin, int limit) {
        const int d = w - origin;
        const int p = d >= 0 ? d / view.scale : -((-d + view.scale - 1) / view.scale);
        return std::clamp(p, 0, limit - 1);
    };
    return {along(windowX, view.x, kWidth), along(windowY, view.y, kHeight)};
}

PenPoint toScreenExact(int windowX, int windowY, const Viewport& view) {
    auto along = [&](int w, int origin, int limit) {
        return std::clamp((w - origin + 0.5) / view.scale, 0.0, static_cast<double>(limit));
    };
    return {along(windowX, view.x, kWidth), along(windowY, view.y, kHeight)};
}

std::string formatPlacement(const Placement& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.scale) + "," +
           (p.fullscreen ? "1" : "0");
}

std::optional<Placement> parsePlacement(std::string_view text) {
    std::vector<int> fields;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        int v = 0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
        if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
        fields.push_back(v);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    constexpr int kFarAway = 100000;
    auto nearby = [](int v) { return v >= -kFarAway && v <= kFarAway; };  // no abs(): INT_MIN has none
    if (fields.size() != 4 || !nearby(fields[0]) || !nearby(fields[1]) ||
        fields[2] < 1 || fields[2] > kMaxScale || (fields[3] != 0 && fields[3] != 1))
        return std::nullopt;
    return Placement{fields[0], fields[1], fields[2], fields[3] == 1};
}

std::string paceLabel(double pace) {
    const int percent = static_cast<int>(std::lround(100 / pace));
    return withValues(tr("速さ %1%"), {std::to_string(percent)});
}

int eventTimeout(double wantedMs, std::initializer_list<double> dueMs) {
    double ms = wantedMs;
    for (double due : dueMs) ms = std::min(ms, due);
    if (ms == kUntilEvent) return kNoTimeout;
    return static_cast<int>(std::ceil(std::max(ms, 0.0)));
}

}  // namespace orris::sdl
