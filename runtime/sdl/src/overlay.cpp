#include "overlay.h"

#include "orris/language.h"
#include "orris/pen.h"
#include "orris/text.h"

namespace orris::sdl {

namespace {

constexpr Colour kBannerFill = Colour::Blue;
constexpr Colour kBannerInk = Colour::White;
constexpr int kPadding = 6;
constexpr const char* kPenMarkText = "ペン";

}  // namespace

void drawBanner(Frame& frame, int top, std::string_view text) {
    const int width = displayWidth(text) * kCellWidth + 2 * kPadding;
    const int left = (kWidth - width) / 2;
    pixels::fillBox(frame, left, top, left + width - 1, top + kBannerHeight - 1, kBannerInk);
    pixels::fillBox(frame, left + 1, top + 1, left + width - 2, top + kBannerHeight - 2, kBannerFill);
    drawText(frame, left + kPadding, top + (kBannerHeight - 16) / 2, text, kBannerInk);
}

void drawPenMark(Frame& frame, int ink) {
    // Below the text rows, where lessons keep no counter or prompt. White on any ink reads at 3:1 or better.
    const std::string_view text = tr(kPenMarkText);
    const int width = displayWidth(text) * kCellWidth + 2 * kPadding;
    const int left = kWidth - 2 - width, top = kHeight - 2 - kBannerHeight;
    pixels::fillBox(frame, left, top, left + width - 1, top + kBannerHeight - 1, kBannerInk);
    for (int y = top + 1; y < top + kBannerHeight - 1; ++y)  // an ink is no colour of the sixteen: set its value
        for (int x = left + 1; x <= left + width - 2; ++x) frame.at(x, y) = static_cast<std::uint8_t>(kPenInkIndex + ink);
    drawText(frame, left + kPadding, top + (kBannerHeight - 16) / 2, text, kBannerInk);
}

}  // namespace orris::sdl
