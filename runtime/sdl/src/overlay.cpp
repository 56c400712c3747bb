#include "overlay.h"

#include <algorithm>

#include "orris/font.h"
#include "orris/text.h"

namespace orris::sdl {

namespace {

constexpr Colour kBannerFill = Colour::Blue;
constexpr Colour kBannerInk = Colour::White;
constexpr int kPadding = 6;

void fill(Frame& f, int x0, int y0, int x1, int y1, Colour c) {
    for (int y = std::max(y0, 0); y <= std::min(y1, kHeight - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, kWidth - 1); ++x) f.at(x, y) = index(c);
}

}  // namespace

void drawBanner(Frame& frame, int top, std::string_view text) {
    const int width = displayWidth(text) * kCellWidth + 2 * kPadding;
    const int left = (kWidth - width) / 2;
    fill(frame, left, top, left + width - 1, top + kBannerHeight - 1, kBannerInk);
    fill(frame, left + 1, top + 1, left + width - 2, top + kBannerHeight - 2, kBannerFill);
    int x = left + kPadding;
    const int y = top + (kBannerHeight - 16) / 2;
    for (char32_t cp : decodeUtf8(text)) {
        const auto glyph = font::find(cp);
        if (glyph)
            for (int gy = 0; gy < glyph->height; ++gy)
                for (int gx = 0; gx < glyph->width; ++gx)
                    if (glyph->pixel(gx, gy) && x + gx >= 0 && x + gx < kWidth && y + gy < kHeight)
                        frame.at(x + gx, y + gy) = index(kBannerInk);
        x += columnsOf(cp) * kCellWidth;
    }
}

}  // namespace orris::sdl
