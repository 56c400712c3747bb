// The message box: drawn by the runtime over the screen, never into it, so the screen beneath is
// unchanged when it goes.
#include <algorithm>

#include "orris/internal/runtime_state.h"
#include "orris/language.h"
#include "orris/text.h"

namespace orris {

namespace {

constexpr int kTitleHeight = 22;
constexpr int kMargin = 20;
constexpr int kLineHeight = 20;
constexpr int kButtonHeight = 24;
constexpr int kButtonGap = 16;

void frameRect(Frame& f, int x0, int y0, int x1, int y1, Colour c) {
    pixels::fillBox(f, x0, y0, x1, y0, c);
    pixels::fillBox(f, x0, y1, x1, y1, c);
    pixels::fillBox(f, x0, y0, x0, y1, c);
    pixels::fillBox(f, x1, y0, x1, y1, c);
}

// The widest text row a box holds, and the most rows that fit the window with the title and the buttons.
constexpr int kMaxColumns = (kWidth - 8 - 2 * kMargin) / kCellWidth;
constexpr int kMaxRows = (kHeight - 8 - kTitleHeight - 3 * kMargin - kButtonHeight) / kLineHeight;

bool opensNoRow(char32_t cp) {
    return cp == U'、' || cp == U'。' || cp == U'」' || cp == U'）' || cp == U'，' || cp == U'．' || cp == U')' ||
           cp == U',' || cp == U'.' || cp == U':';
}

// One line of the message in rows of at most kMaxColumns: broken after a blank or a comma where the row
// has one in its second half, else between two characters, never before a closing mark.
void wrapInto(std::vector<std::string>& rows, std::string_view line) {
    std::vector<char32_t> rest = decodeUtf8(line);
    for (;;) {
        int used = 0;
        std::size_t fit = 0;
        while (fit < rest.size() && used + columnsOf(rest[fit]) <= kMaxColumns) used += columnsOf(rest[fit++]);
        if (fit == rest.size()) break;
        std::size_t cut = fit;
        for (std::size_t i = fit; i > fit / 2; --i)
            if (rest[i - 1] == U' ' || rest[i - 1] == U',' || rest[i - 1] == U'、') {
                cut = i;
                break;
            }
        while (cut == fit && cut > 1 && opensNoRow(rest[cut])) --cut;
        std::string row;
        for (std::size_t i = 0; i < cut; ++i) row += encodeUtf8(rest[i]);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
        rest.erase(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(cut));
        while (!rest.empty() && rest.front() == U' ') rest.erase(rest.begin());
    }
    std::string row;
    for (char32_t cp : rest) row += encodeUtf8(cp);
    rows.push_back(row);
}

}  // namespace

MessageBoxView layoutMessageBox(std::string caption, std::string_view body, Buttons buttons) {
    MessageBoxView v;
    v.caption = std::move(caption);
    v.buttons = buttons;
    std::size_t start = 0;
    while (start <= body.size()) {
        const std::size_t nl = body.find('\n', start);
        wrapInto(v.lines, body.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    // A message longer than the window: its last row says that more was cut (the whole is on stderr).
    if (static_cast<int>(v.lines.size()) > kMaxRows) {
        v.lines.resize(kMaxRows);
        v.lines.back() = "…";
    }
    std::vector<std::string> labels{"OK"};
    if (buttons == Buttons::OkCancel) labels.emplace_back(tr("キャンセル"));
    constexpr int kButtonWidth = 104;
    const int buttonsWidth = static_cast<int>(labels.size()) * kButtonWidth +
                             static_cast<int>(labels.size() - 1) * kButtonGap;
    int width = std::max(buttonsWidth, displayWidth(v.caption) * kCellWidth + 16);
    for (const auto& l : v.lines) width = std::max(width, displayWidth(l) * kCellWidth);
    width = std::min(width + 2 * kMargin, kWidth - 8);
    const int height = kTitleHeight + kMargin + static_cast<int>(v.lines.size()) * kLineHeight + kMargin +
                       kButtonHeight + kMargin;
    v.x0 = (kWidth - width) / 2;
    v.y0 = std::max(4, (kHeight - height) / 2);
    v.x1 = v.x0 + width - 1;
    v.y1 = std::min(kHeight - 5, v.y0 + height - 1);
    int bx = v.x0 + (width - buttonsWidth) / 2;
    const int by = v.y1 - kMargin - kButtonHeight + 1;
    for (const auto& label : labels) {
        v.buttonRects.push_back({bx, by, bx + kButtonWidth - 1, by + kButtonHeight - 1, label});
        bx += kButtonWidth + kButtonGap;
    }
    return v;
}

void drawMessageBox(Frame& f, const MessageBoxView& v) {
    pixels::fillBox(f, v.x0 + 4, v.y0 + 4, v.x1 + 4, v.y1 + 4, Colour::Black);  // shadow
    pixels::fillBox(f, v.x0, v.y0, v.x1, v.y1, Colour::LightGrey);
    pixels::fillBox(f, v.x0, v.y0, v.x1, v.y0 + kTitleHeight - 1, Colour::Blue);
    frameRect(f, v.x0, v.y0, v.x1, v.y1, Colour::White);
    drawText(f, v.x0 + 8, v.y0 + 3, v.caption, Colour::White);
    int y = v.y0 + kTitleHeight + kMargin;
    for (const auto& l : v.lines) {
        drawText(f, v.x0 + kMargin, y, l, Colour::Black);
        y += kLineHeight;
    }
    for (std::size_t i = 0; i < v.buttonRects.size(); ++i) {
        const auto& b = v.buttonRects[i];
        pixels::fillBox(f, b.x0, b.y0, b.x1, b.y1, Colour::White);
        frameRect(f, b.x0, b.y0, b.x1, b.y1, Colour::Black);
        if (static_cast<int>(i) == v.selected) frameRect(f, b.x0 + 2, b.y0 + 2, b.x1 - 2, b.y1 - 2, Colour::Blue);
        const int w = displayWidth(b.label) * kCellWidth;
        drawText(f, (b.x0 + b.x1 + 1 - w) / 2, b.y0 + 4, b.label, Colour::Black);
    }
}

}  // namespace orris
