// The window: caption, message box, font and hard copies.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>

#include "image.h"
#include "orris/internal/runtime_state.h"
#include "orris/language.h"

namespace orris {

void setCaption(std::string_view japanese) {
    Runtime& r = rt();
    const std::string_view text = tr(japanese);
    r.safePoint();
    r.traceEvent("caption", {{"text", std::string(text)}});
    r.backend_->setCaption(text);
}

int messageBox(std::string_view caption, std::string_view text, Buttons buttons, int /*icon*/) {
    Runtime& r = rt();
    r.safePoint();
    // The trace says what the box showed, in the run's language.
    const std::string shownCaption(tr(caption)), shownText(tr(text));
    r.modal = layoutMessageBox(shownCaption, shownText, buttons);
    r.modalClick.reset();
    r.touched();
    int result = -1;
    while (result < 0) {
        r.readInput();
        while (result < 0 && !r.keys_.empty()) {
            const std::string k = r.keys_.front();
            r.keys_.pop_front();
            if (k == key::kEnter || k == key::kSpace) result = r.modal->selected;
            else if (k == key::kEsc) result = buttons == Buttons::Ok ? 0 : 1;
            else if (buttons == Buttons::OkCancel &&
                     (k == key::kTab || k == key::kLeft || k == key::kRight || k == key::kUp || k == key::kDown)) {
                r.modal->selected = 1 - r.modal->selected;
                r.touched();
            }
        }
        if (result < 0 && r.modalClick) {
            const auto [x, y] = *r.modalClick;
            r.modalClick.reset();
            for (std::size_t i = 0; i < r.modal->buttonRects.size(); ++i) {
                const auto& b = r.modal->buttonRects[i];
                if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) result = static_cast<int>(i);
            }
        }
    }
    r.modal.reset();
    r.touched();
    r.traceEvent("msgbox", {{"caption", shownCaption},
                            {"text", shownText},
                            {"buttons", static_cast<double>(buttons)},
                            {"result", static_cast<double>(result)}});
    r.settle();
    return result;
}

void setFontName(std::string_view name) {
    Runtime& r = rt();
    r.safePoint();
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool mincho = name.find("明朝") != std::string_view::npos || lower.find("mincho") != std::string::npos;
    r.cursor.face = mincho ? TypeFace::Mincho : TypeFace::Gothic;
}

void setFontSize(int points) {
    Runtime& r = rt();
    r.safePoint();
    r.cursor.size = points >= 20 ? TypeSize::Large : TypeSize::Normal;
}

std::string hardCopy() {
    Runtime& r = rt();
    const LocalTime now = r.host_->localTime();
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", now.year % 10000, now.month % 100, now.day % 100);
    std::string clock = clockText(r.secondsOfDay());
    clock.erase(std::remove(clock.begin(), clock.end(), ':'), clock.end());
    std::string program = r.program_;
    if (program.size() > 4 && (program.ends_with(".exe") || program.ends_with(".EXE"))) program.resize(program.size() - 4);
    const std::string file = r.host_->saveHardCopy(program + "-" + date + "-" + clock, encodePng(r.currentFrame()));
    if (file.empty()) std::cerr << r.program_ << ": cannot keep the hard copy\n";
    r.traceEvent("hardcopy", {{"file", file}});
    return file;
}

}  // namespace orris
