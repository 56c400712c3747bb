#include "overlay.h"

#include "orris/text.h"

namespace orris::sdl {

namespace {

constexpr Colour kBannerFill = Colour::Blue;
constexpr Colour kBannerInk = Colour::White;
constexpr int kPadding = 6;

}  // namespace

void drawBanner(Frame& frame, int top, std::string_view text) {
    const int width = displayWidth(text) * kCellWidth + 2 * kPadding;
    const int left = (kWidth - width) / 2;
    fillBox(frame, left, top, left + width - 1, top + kBannerHeight - 1, kBannerInk);
    fillBox(frame, left + 1, top + 1, left + width - 2, top + kBannerHeight - 2, kBannerFill);
    drawText(frame, left + kPadding, top + (kBannerHeight - 16) / 2, text, kBannerInk);
}

}  // namespace orris::sdl
