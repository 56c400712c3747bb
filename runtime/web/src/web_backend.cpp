#include "web_backend.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "orris/colour.h"
#include "orris/internal/window_notes.h"
#include "orris/pen.h"
#include "orris/runtime.h"
#include "orris/window.h"
#include "screen_keys.h"

// The page's side (web/orris.js, the global OrrisPage) as the backend calls it.
// clang-format off
EM_JS(double, orris_page_now, (), { return performance.now(); });
EM_JS(void, orris_page_palette, (const std::uint8_t* rgb, int size), { OrrisPage.setPalette(HEAPU8.slice(rgb, rgb + size)); });
EM_JS(void, orris_page_present, (const std::uint8_t* pixels, int size), {
    OrrisPage.present(HEAPU8.subarray(pixels, pixels + size));
});
// The next input the page queued: its kind (0: none), two numbers and a text.
EM_JS(int, orris_page_next_input, (int* numbers, char* text, int room), {
    const input = OrrisPage.nextInput();
    if (!input) return 0;
    HEAP32[numbers >> 2] = input.a | 0;
    HEAP32[(numbers >> 2) + 1] = input.b | 0;
    stringToUTF8(input.text || "", text, room);
    return input.kind;
});
EM_ASYNC_JS(void, orris_page_wait, (double ms), { await OrrisPage.waitForInput(ms); });
EM_JS(void, orris_page_caption, (const char* text), { OrrisPage.setCaption(UTF8ToString(text)); });
EM_JS(void, orris_page_beep, (), { OrrisPage.beep(); });
EM_JS(void, orris_page_note, (const char* text), { OrrisPage.note(UTF8ToString(text)); });
EM_JS(void, orris_page_pace, (double pace), { OrrisPage.showPace(pace); });
EM_JS(void, orris_page_paused, (int paused), { OrrisPage.setPaused(paused !== 0); });
EM_JS(void, orris_page_pen, (int on, int ink), { OrrisPage.setPen(on !== 0, ink); });
EM_JS(void, orris_page_keys, (const char* keys), { OrrisPage.offerKeys(UTF8ToString(keys)); });
// clang-format on

namespace orris::web {

namespace {

// What the page queues; the numbers match OrrisPage's.
enum class Input {
    None = 0, Key = 1, FunctionKey = 2, Move = 3, Button = 4, Slower = 5, Faster = 6, Pause = 7, HardCopy = 8,
    Pen = 9, PenInk = 10, PenClear = 11,
};

// A program that computes without reading or waiting still lets the page draw and take input this often.
constexpr double kYieldEveryMs = 16;

}  // namespace

WebBackend::WebBackend() : start_(orris_page_now()) {
    if (const auto rgb = palette_.toSend(palette())) orris_page_palette(rgb->data(), static_cast<int>(rgb->size()));
    lastYield_ = start_;
}

double WebBackend::nowMs() {
    const double real = orris_page_now() - start_;
    return real - pausedTotal_ - (paused_ ? orris_page_now() - pausedSince_ : 0);
}

void WebBackend::sleep(double ms, InputSink& sink) {
    idleReads_.restart();
    const double until = nowMs() + ms;
    pump(sink);
    holdWhilePaused(sink);
    for (double left = until - nowMs(); left > 0; left = until - nowMs()) {
        waitForInput(left, sink);
        holdWhilePaused(sink);
    }
}

void WebBackend::poll(InputSink& sink) {
    const double real = orris_page_now();
    bool delivered = false;
    if (const std::optional<double> sleepMs = idleReads_.sleepMs(sink.onlyReadingSinceLastRead(), real)) {
        delivered = waitForInput(*sleepMs, sink);
    } else if (real - lastYield_ > kYieldEveryMs) {
        delivered = waitForInput(0, sink);
    } else {
        delivered = pump(sink);
    }
    holdWhilePaused(sink);
    idleReads_.after(delivered, orris_page_now());
}

void WebBackend::present(const Frame& frame) {
    if (const auto rgb = palette_.toSend(frame.colours)) orris_page_palette(rgb->data(), static_cast<int>(rgb->size()));
    orris_page_present(frame.pixels.data(), static_cast<int>(frame.pixels.size()));
    keysDue_ = true;
}

void WebBackend::setCaption(std::string_view utf8) { orris_page_caption(std::string(utf8).c_str()); }

void WebBackend::beep() { orris_page_beep(); }

void WebBackend::showPace(double pace) { orris_page_pace(pace); }

bool WebBackend::waitForInput(double ms, InputSink& sink) {
    offerKeys(sink);
    orris_page_wait(ms);
    lastYield_ = orris_page_now();
    return pump(sink);
}

bool WebBackend::pump(InputSink& sink) {
    bool delivered = false;
    Pen* const pen = sink.pen();
    auto penOn = [pen] { return pen && pen->on(); };
    int numbers[2] = {0, 0};
    char text[64];
    for (;;) {
        const auto kind = static_cast<Input>(orris_page_next_input(numbers, text, sizeof text));
        if (kind == Input::None) break;
        switch (kind) {
            case Input::Key:
                if (paused_ && !(penOn() && std::string_view(text) == key::kDel)) break;  // the strokes go even so
                sink.keyTyped(text);
                delivered = true;
                break;
            case Input::FunctionKey:
                if (paused_) break;
                sink.functionKey(numbers[0]);
                delivered = true;
                break;
            case Input::Move:
                sink.pointerMoved(numbers[0], numbers[1]);
                delivered = true;
                break;
            case Input::Button: {
                const bool down = numbers[1] != 0;
                // While paused clicks are dropped, but a button let go must not stay down for the program.
                if (down && paused_ && !penOn()) break;  // the teacher's pen draws on
                sink.buttonChanged(numbers[0] == 1 ? MouseButton::Right : MouseButton::Left,
                                   down ? ButtonState::Down : ButtonState::Up);
                delivered = true;
                break;
            }
            case Input::Slower:
            case Input::Faster: showPace(sink.paceStep(kind == Input::Slower ? 1 : -1)); break;
            case Input::Pause: setPaused(!paused_); break;
            case Input::HardCopy:
                orris_page_note(std::string(tr(sink.hardCopyRequested() ? note::kSaved : note::kNotSaved)).c_str());
                break;
            case Input::Pen: sink.penCommand(PenCommand::Toggle); break;
            case Input::PenInk: sink.penCommand(PenCommand::NextInk); break;
            case Input::PenClear: sink.penCommand(PenCommand::Clear); break;
            case Input::None: break;
        }
    }
    if (pen) showPen(*pen, sink);
    return delivered;
}

void WebBackend::showPen(const Pen& pen, InputSink& sink) {
    if (pen.version() == penShown_) return;
    penShown_ = pen.version();
    // The strokes at once, even while paused or while the program computes.
    present(sink.currentFrame());
    if (pen.on() != penOn_ || pen.ink() != penInk_) {
        penOn_ = pen.on();
        penInk_ = pen.ink();
        orris_page_pen(penOn_ ? 1 : 0, penInk_);
    }
}

void WebBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    if (paused) {
        pausedSince_ = orris_page_now();
    } else {
        pausedTotal_ += orris_page_now() - pausedSince_;
    }
    paused_ = paused;
    orris_page_paused(paused ? 1 : 0);
}

void WebBackend::holdWhilePaused(InputSink& sink) {
    while (paused_) waitForInput(IdleReads::kUntilInput, sink);
}

void WebBackend::offerKeys(InputSink& sink) {
    if (!keysDue_) return;
    keysDue_ = false;
    const std::string keys = screenKeys(sink.currentText());
    if (keys == offered_) return;
    offered_ = keys;
    orris_page_keys(keys.c_str());
}

}  // namespace orris::web
