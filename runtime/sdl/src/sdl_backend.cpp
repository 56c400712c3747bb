#include "sdl_backend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "orris/colour.h"
#include "orris/text.h"
#include "orris/window.h"
#include "overlay.h"

namespace orris::sdl {

namespace {

constexpr double kNoteMs = 1500;
// Reads that found nothing, one after another, before a read sleeps on the event queue.
constexpr int kBusyPolls = 4;
constexpr double kIdleWaitMs = 10;
constexpr double kPausedWaitMs = 250;

constexpr const char* kPausedText = "一時停止中　F9 で再開";
constexpr const char* kSavedText = "画面を保存しました";

std::string oneLine(std::string s) {
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return s;
}

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

std::string paceText(double pace) {
    char buf[16];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, pace);
    return ec == std::errc() ? std::string(buf, end) : "1";
}

// ORRIS_SCALE=n forces the window scale (1 gives a window the size of the screen, for screenshots).
int forcedScale() {
    const char* v = std::getenv("ORRIS_SCALE");
    if (!v) return 0;
    const int n = std::atoi(v);
    return n >= 1 && n <= kMaxScale ? n : 0;
}

}  // namespace

SdlBackend::VideoSubsystem::VideoSubsystem() {
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !envSet("SDL_VIDEODRIVER"))
        throw WindowUnavailable("no display to open a window on (DISPLAY is not set); "
                                "set ORRIS_HEADLESS=1 to run without a window");
    // Ctrl+C in a terminal ends the program at once instead of asking the launcher's quit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the window is a request the program answers; SDL must not turn it into a second one.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = std::getenv("DISPLAY");
        throw WindowUnavailable("cannot open a window" +
                                (display && *display ? " on display " + std::string(display) : std::string()) +
                                ": " + oneLine(SDL_GetError()));
    }
}

SdlBackend::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

SdlBackend::SdlBackend(const std::string& programName) : start_(std::chrono::steady_clock::now()) {
    std::optional<Placement> placed;
    if (const char* p = std::getenv(kPlacementVariable)) {
        placed = parsePlacement(p);
        // Meant for this program only, not for the ones it starts in turn.
        ::unsetenv(kPlacementVariable);
    }
    if (const char* pace = std::getenv(kPaceVariable)) {
        paceStep_ = parsePaceStep(pace);
        paceStepsOwed_ = paceStep_ - kNormalPace;
    }

    if (forcedScale()) {
        scale_ = forcedScale();
    } else if (placed) {
        scale_ = placed->scale;
    } else {
        SDL_Rect usable{0, 0, kWidth, kHeight};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        scale_ = fittingScale(usable.w, usable.h);
    }
    fullscreen_ = placed && placed->fullscreen;
    const int x = placed ? placed->x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = placed ? placed->y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (fullscreen_) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(programName.c_str(), x, y, kWidth * scale_, kHeight * scale_, flags));
    if (!window_) throw WindowUnavailable("cannot open a window: " + oneLine(SDL_GetError()));
    SDL_SetWindowMinimumSize(window_.get(), kWidth, kHeight);
    SDL_GetWindowPosition(window_.get(), &windowedX_, &windowedY_);
    if (placed) {
        windowedX_ = placed->x;
        windowedY_ = placed->y;
    }

    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) throw WindowUnavailable("cannot draw into a window: " + oneLine(SDL_GetError()));
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kWidth,
                                     kHeight));
    if (!texture_) throw WindowUnavailable("cannot draw into a window: " + oneLine(SDL_GetError()));

    for (std::size_t i = 0; i < lut_.size(); ++i) {
        const Rgb c = palette()[i];
        lut_[i] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) refreshMs_ = 1000.0 / mode.refresh_rate;
    shown_.assign(static_cast<std::size_t>(kWidth * kHeight), 0);

    if (paceStep_ != kNormalPace) showNote(paceLabel(kPaceSteps[paceStep_]));
    render();  // black at once rather than whatever the window system leaves there
}

SdlBackend::~SdlBackend() = default;

double SdlBackend::realMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

double SdlBackend::nowMs() {
    const double real = realMs();
    return real - pausedTotal_ - (paused_ ? real - pausedSince_ : 0);
}

// ---------------------------------------------------------------- what the runtime calls

void SdlBackend::sleep(double ms, InputSink& sink) {
    applyHandedOverPace(sink);
    emptyPolls_ = 0;
    const double until = nowMs() + ms;
    pumpEvents(sink);
    holdWhilePaused(sink);
    flushIfDue();
    for (double left = until - nowMs(); left > 0; left = until - nowMs()) {
        waitForEvents(left, sink);
        holdWhilePaused(sink);
    }
}

void SdlBackend::poll(InputSink& sink) {
    applyHandedOverPace(sink);
    bool delivered = pumpEvents(sink);
    holdWhilePaused(sink);
    flushIfDue();
    // A program that polls in a tight loop with nothing happening waits here instead of burning a core;
    // the wait ends at once when an event comes.
    if (!delivered && ++emptyPolls_ >= kBusyPolls) delivered = waitForEvents(kIdleWaitMs, sink);
    if (delivered) emptyPolls_ = 0;
}

void SdlBackend::present(const Frame& frame) {
    frame_.pixels = frame.pixels;
    framePending_ = true;
    flushIfDue();
}

void SdlBackend::setCaption(std::string_view utf8) { SDL_SetWindowTitle(window_.get(), std::string(utf8).c_str()); }

void SdlBackend::beep() { tone_.beep(realMs()); }

std::map<std::string, std::string> SdlBackend::handOver() {
    Placement p;
    if (fullscreen_) {
        p.x = windowedX_;
        p.y = windowedY_;
    } else {
        SDL_GetWindowPosition(window_.get(), &p.x, &p.y);
        int w = 0, h = 0;
        SDL_GetWindowSize(window_.get(), &w, &h);
        scale_ = viewportFor(w, h).scale;
    }
    p.scale = scale_;
    p.fullscreen = fullscreen_;
    return {{kPlacementVariable, formatPlacement(p)}};
}

// ---------------------------------------------------------------- events

bool SdlBackend::pumpEvents(InputSink& sink) {
    bool delivered = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) delivered = handle(event, sink) || delivered;
    return delivered;
}

bool SdlBackend::waitForEvents(double ms, InputSink& sink) {
    const double real = realMs();
    double timeout = ms;
    if (framePending_) timeout = std::min(timeout, lastRenderMs_ + refreshMs_ - real);
    if (noteUntilMs_ > 0) timeout = std::min(timeout, noteUntilMs_ - real);
    bool delivered = false;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(std::max(timeout, 0.0))))) {
        delivered = handle(event, sink);
        delivered = pumpEvents(sink) || delivered;
    }
    flushIfDue();
    tone_.idle(realMs());
    return delivered;
}

bool SdlBackend::handle(const SDL_Event& event, InputSink& sink) {
    switch (event.type) {
        case SDL_QUIT:
            setPaused(false);
            sink.closeRequested();
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                setPaused(false);
                sink.closeRequested();
                return true;
            }
            // The window system may have lost the picture, or the window changed size: draw it again.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                framePending_ = true;
            return false;
        case SDL_KEYDOWN: return handleKeyDown(event.key, sink);
        case SDL_TEXTINPUT: {
            std::string_view text = event.text.text;
            if (!swallowCommit_.empty() && text == swallowCommit_) {
                swallowCommit_.clear();
                return false;
            }
            return typeText(text, sink);
        }
        case SDL_TEXTEDITING: {
            // An input method started composing: take what it shows as the key pressed and drop the composition,
            // so that a lesson waiting for "1" is not kept waiting for a conversion that never comes.
            if (event.edit.text[0] == '\0') return false;
            swallowCommit_ = event.edit.text;
            SDL_StopTextInput();
            SDL_StartTextInput();
            return typeText(foldComposition(swallowCommit_), sink);
        }
        case SDL_MOUSEMOTION: {
            const ScreenPoint p = toScreen(event.motion.x, event.motion.y, windowViewport());
            sink.pointerMoved(p.x, p.y);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // While paused clicks are dropped, but a button let go must not stay down for the program.
            if (down && paused_) return false;
            const ScreenPoint p = toScreen(event.button.x, event.button.y, windowViewport());
            sink.pointerMoved(p.x, p.y);
            sink.buttonChanged(event.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
                               down ? ButtonState::Down : ButtonState::Up);
            return true;
        }
        default: return false;
    }
}

bool SdlBackend::handleKeyDown(const SDL_KeyboardEvent& key, InputSink& sink) {
    swallowCommit_.clear();
    const KeyAction action = keyDownAction(key.keysym.sym, key.keysym.mod);
    switch (action.kind) {
        case KeyAction::Kind::None: return false;
        case KeyAction::Kind::Key:
            if (paused_) return false;
            sink.keyTyped(action.key);
            return true;
        case KeyAction::Kind::FunctionKey:
            if (paused_) return false;
            sink.functionKey(action.functionKey);
            return true;
        case KeyAction::Kind::Teacher:
            if (!key.repeat) teacherKey(action.teacher, sink);
            return false;
    }
    return false;
}

bool SdlBackend::typeText(std::string_view utf8, InputSink& sink) {
    if (paused_ || utf8.empty()) return false;
    for (char32_t cp : decodeUtf8(utf8)) sink.keyTyped(encodeUtf8(cp));
    return true;
}

// ---------------------------------------------------------------- the teacher's keys

void SdlBackend::teacherKey(TeacherKey key, InputSink& sink) {
    switch (key) {
        case TeacherKey::Slower:
        case TeacherKey::Faster: {
            const int direction = key == TeacherKey::Slower ? 1 : -1;
            const int next = std::clamp(paceStep_ + direction, 0, static_cast<int>(std::size(kPaceSteps)) - 1);
            if (next != paceStep_) {
                paceStep_ = next;
                sink.paceStep(direction);
                // Programs this one starts keep the pace.
                ::setenv(kPaceVariable, paceText(kPaceSteps[paceStep_]).c_str(), 1);
            }
            showNote(paceLabel(kPaceSteps[paceStep_]));
            break;
        }
        case TeacherKey::Pause: setPaused(!paused_); break;
        case TeacherKey::Fullscreen: toggleFullscreen(); break;
        case TeacherKey::HardCopy:
            sink.hardCopyRequested();
            // Taking the picture counts as showing it for the runtime: show it for real.
            present(sink.currentFrame());
            showNote(kSavedText);
            break;
    }
}

void SdlBackend::setPaused(bool paused) {
    if (paused == paused_) return;
    const double real = realMs();
    if (paused) pausedSince_ = real;
    else pausedTotal_ += real - pausedSince_;
    paused_ = paused;
    render();
}

void SdlBackend::toggleFullscreen() {
    if (!fullscreen_) SDL_GetWindowPosition(window_.get(), &windowedX_, &windowedY_);
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_) {
        SDL_SetWindowSize(window_.get(), kWidth * scale_, kHeight * scale_);
        SDL_SetWindowPosition(window_.get(), windowedX_, windowedY_);
    }
    framePending_ = true;
}

void SdlBackend::showNote(std::string text) {
    note_ = std::move(text);
    noteUntilMs_ = realMs() + kNoteMs;
    framePending_ = true;
}

void SdlBackend::applyHandedOverPace(InputSink& sink) {
    for (; paceStepsOwed_ > 0; --paceStepsOwed_) sink.paceStep(1);
    for (; paceStepsOwed_ < 0; ++paceStepsOwed_) sink.paceStep(-1);
}

void SdlBackend::holdWhilePaused(InputSink& sink) {
    while (paused_) waitForEvents(kPausedWaitMs, sink);
}

// ---------------------------------------------------------------- showing

Viewport SdlBackend::windowViewport() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return viewportFor(w, h);
}

void SdlBackend::flushIfDue() {
    const double real = realMs();
    if (noteUntilMs_ > 0 && real >= noteUntilMs_) {
        noteUntilMs_ = 0;
        framePending_ = true;
    }
    if (framePending_ && real >= lastRenderMs_ + refreshMs_) render();
}

void SdlBackend::render() {
    composed_.pixels = frame_.pixels;
    int top = 2;
    if (paused_) {
        drawBanner(composed_, top, kPausedText);
        top += kBannerHeight + 2;
    }
    if (noteUntilMs_ > 0) drawBanner(composed_, top, note_);
    for (std::size_t i = 0; i < shown_.size(); ++i) shown_[i] = lut_[composed_.pixels[i] & 15];

    SDL_UpdateTexture(texture_.get(), nullptr, shown_.data(), kWidth * static_cast<int>(sizeof(std::uint32_t)));
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    const Viewport v = viewportFor(w, h);
    const SDL_Rect target{v.x, v.y, kWidth * v.scale, kHeight * v.scale};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
    SDL_RenderPresent(renderer_.get());
    framePending_ = false;
    lastRenderMs_ = realMs();
    ++renders_;
}

}  // namespace orris::sdl

namespace orris {

std::unique_ptr<Backend> openWindow(const std::string& programName) {
    return std::make_unique<sdl::SdlBackend>(programName);
}

}  // namespace orris
