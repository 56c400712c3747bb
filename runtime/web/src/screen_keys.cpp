#include "screen_keys.h"

#include <array>
#include <string_view>
#include <vector>

namespace orris::web {

namespace {

enum KeyIndex { kDigit1 = 0, kUp = 9, kDown, kLeft, kRight, kEnter, kSpace, kTab, kDel, kEsc, kF1, kKeyCount = kF1 + 10 };
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "Up", "Down", "Left", "Right", "Enter", "Space",
    "Tab", "Del", "Esc", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};

struct Word {
    std::u32string_view text;
    KeyIndex key;
};
// Names of keys wherever they stand in a legend.
constexpr Word kWords[] = {
    {U"Enter", kEnter}, {U"ENTER", kEnter}, {U"リターン", kEnter}, {U"ﾘﾀｰﾝ", kEnter}, {U"ESC", kEsc},
    {U"Esc", kEsc},     {U"スペース", kSpace}, {U"ｽﾍﾟｰｽ", kSpace}, {U"SPACE", kSpace}, {U"Space", kSpace},
    {U"TAB", kTab},     {U"DEL", kDel},
};

bool isColon(char32_t c) { return c == U':' || c == U'：'; }
bool isBlank(char32_t c) { return c == U' ' || c == U'　'; }
bool isLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
// 1–9 as a number 1–9 (full-width too), else 0.
int digitOf(char32_t c) {
    if (c >= U'1' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'１' && c <= U'９') return static_cast<int>(c - U'０');
    return 0;
}
bool isDigit(char32_t c) { return digitOf(c) != 0 || c == U'0' || c == U'０'; }
int arrowOf(char32_t c) {
    switch (c) {
        case U'↑': return kUp;
        case U'↓': return kDown;
        case U'←': return kLeft;
        case U'→': return kRight;
        default: return -1;
    }
}
// What makes the text before it the name of a key: "キー", "ｷｰ" or a colon; in English "key" or "keys"
// after a blank ("the ↓↑ keys", "the F2 key").
bool namesKeyAt(const std::u32string& row, std::size_t at) {
    std::u32string_view rest = std::u32string_view(row).substr(at);
    if (rest.starts_with(U"キー") || rest.starts_with(U"ｷｰ") || (!rest.empty() && isColon(rest[0]))) return true;
    if (rest.empty() || rest[0] != U' ') return false;
    rest.remove_prefix(1);
    if (!rest.starts_with(U"key")) return false;
    rest.remove_prefix(3);
    if (rest.starts_with(U"s")) rest.remove_prefix(1);
    return rest.empty() || !isLetter(rest[0]);  // not "keyboard"
}

std::u32string rowOf(const TextPlane& text, int row) {
    std::u32string out;
    for (int c = 0; c < kColumns; ++c) {
        const Cell& cell = text.at(c, row);
        if (cell.kind == CellKind::Lead) out += cell.ch;
        else if (cell.kind == CellKind::Empty) out += U' ';
    }
    return out;
}

void scanRow(const std::u32string& row, std::array<bool, kKeyCount>& found) {
    for (const Word& w : kWords)
        if (row.find(w.text) != std::u32string::npos) found[w.key] = true;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // A run of arrows is keys only when named as such ("↓↑キー", "↑↓："); figures use arrows too.
        if (arrowOf(row[i]) >= 0) {
            std::size_t end = i;
            while (end < row.size() && arrowOf(row[end]) >= 0) ++end;
            if (namesKeyAt(row, end))
                for (std::size_t k = i; k < end; ++k) found[static_cast<std::size_t>(arrowOf(row[k]))] = true;
            i = end - 1;
            continue;
        }
        // "F1:コピー", "F2キー"; an F1 generation in a text is no key.
        if (row[i] == U'F' && i + 1 < row.size() && digitOf(row[i + 1])) {
            std::size_t end = i + 2;
            int n = digitOf(row[i + 1]);
            if (n == 1 && end < row.size() && (row[end] == U'0' || row[end] == U'０')) {
                n = 10;
                ++end;
            }
            if (namesKeyAt(row, end)) found[static_cast<std::size_t>(kF1 + n - 1)] = true;
            continue;
        }
        // "次に進む：１", "もう一度 :1", "Next: 1", "(outside: 1  inside: 2)": a colon after a word, then one
        // digit on its own. A ratio such as "１：１" or "3 : 1" is not a key; nor is the number of a sentence
        // ("Result: 3 strains"): after "word: 1" the next legend is two blanks away.
        if (isColon(row[i])) {
            const bool spaced = i + 1 < row.size() && row[i + 1] == U' ';
            const std::size_t digit = spaced ? i + 2 : i + 1;
            if (digit >= row.size() || !digitOf(row[digit])) continue;
            std::size_t before = i;
            while (before > 0 && isBlank(row[before - 1])) --before;
            const bool afterWord = before > 0 && !isDigit(row[before - 1]);
            const auto endsAt = [&](std::size_t at) { return at >= row.size() || isBlank(row[at]); };
            const std::size_t next = digit + 1;
            const bool alone = next >= row.size() || row[next] == U')' || row[next] == U'）' ||
                               (isBlank(row[next]) && (!spaced || endsAt(next + 1)));
            if (afterWord && alone) found[static_cast<std::size_t>(kDigit1 + digitOf(row[digit]) - 1)] = true;
        }
    }
}

}  // namespace

std::string screenKeys(const TextPlane& text) {
    std::array<bool, kKeyCount> found{};
    for (int r = 0; r < kRows; ++r) scanRow(rowOf(text, r), found);
    std::string out;
    for (std::size_t k = 0; k < found.size(); ++k)
        if (found[k]) out += (out.empty() ? "" : " ") + std::string(kNames[k]);
    return out.empty() ? "Enter Space Esc" : out;
}

}  // namespace orris::web
