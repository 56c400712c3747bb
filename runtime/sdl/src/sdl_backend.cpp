#include "sdl_backend.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "orris/colour.h"
#include "orris/internal/window_notes.h"
#include "orris/language.h"
#include "orris/runtime.h"
#include "orris/text.h"
#include "orris/window.h"
#include "overlay.h"

namespace orris::sdl {

namespace {

constexpr double kNoteMs = 1500;

std::string oneLine(std::string s) {
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return s;
}

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Whether a window placed at (x, y) would show on one of the displays now attached.
bool onSomeDisplay(int x, int y) {
    constexpr int kGrip = 40;  // enough of the window to take hold of it
    for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(d, &bounds) == 0 && x + kGrip >= bounds.x && y + kGrip >= bounds.y &&
            x + kGrip < bounds.x + bounds.w && y + kGrip < bounds.y + bounds.h)
            return true;
    }
    return false;
}

// Where the window's frame starts: the window system places a new window's frame where it is asked to.
SDL_Point framePosition(SDL_Window* window) {
    SDL_Point p{0, 0};
    SDL_GetWindowPosition(window, &p.x, &p.y);
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) == 0) {
        p.x -= left;
        p.y -= top;
    }
    return p;
}

// ORRIS_SCALE=n forces the window scale (1 gives a window the size of the screen, for screenshots).
int forcedScale() {
    const char* v = std::getenv("ORRIS_SCALE");
    if (!v) return 0;
    int n = 0;
    const std::string_view text = v;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() && n >= 1 && n <= kMaxScale ? n : 0;
}

}  // namespace

SdlBackend::VideoSubsystem::VideoSubsystem() {
    const auto noDisplay = [](const std::string& why) {
        return WindowUnavailable("no display to open a window on (" + why +
                                 "); set ORRIS_HEADLESS=1 to run without a window");
    };
    const bool chosen = envSet("SDL_VIDEODRIVER");
    if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY") && !chosen) throw noDisplay("DISPLAY is not set");
    // Only the window systems the session names: when they fail, SDL would fall back to drawing off screen and
    // the program would run on with no window for anyone to see.
    // (Set over the environment, which may hold an empty value, and anew each time: a test opens several.)
    std::string drivers = chosen ? std::getenv("SDL_VIDEODRIVER") : envSet("DISPLAY") ? "x11" : "";
    if (!chosen && envSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
    // Ctrl+C in a terminal ends the program at once instead of asking the launcher's quit question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Closing the window is a request the program answers; SDL must not turn it into a second one.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (chosen) throw WindowUnavailable("cannot open a window: " + oneLine(SDL_GetError()));
        std::string named;
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"})
            if (envSet(variable))
                named += (named.empty() ? "" : " or ") + std::string(variable) + "=" + std::getenv(variable);
        throw noDisplay(named + " does not answer");
    }
    // X draws our pixels straight from shared memory; going through OpenGL would cost far more at start
    // (loading the GL driver alone takes longer than the whole first frame may).
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

SdlBackend::VideoSubsystem::~VideoSubsystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

SdlBackend::SdlBackend(const std::string& programName, Host& host) : start_(std::chrono::steady_clock::now()) {
    std::optional<Placement> placed;
    if (const std::string p = host.handedOver(kPlacementVariable); !p.empty()) placed = parsePlacement(p);
    if (placed && !onSomeDisplay(placed->x, placed->y)) placed.reset();  // that display has gone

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
    const SDL_Point frame = placed ? SDL_Point{placed->x, placed->y} : framePosition(window_.get());
    windowedX_ = frame.x;
    windowedY_ = frame.y;

    usePalette(palette());
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) refreshMs_ = 1000.0 / mode.refresh_rate;
    shown_.assign(static_cast<std::size_t>(kWidth * kHeight), 0);
    staging_.reset(SDL_CreateRGBSurfaceWithFormatFrom(shown_.data(), kWidth, kHeight, 32,
                                                      kWidth * static_cast<int>(sizeof(std::uint32_t)),
                                                      SDL_PIXELFORMAT_RGB888));
    if (!staging_) throw WindowUnavailable("cannot draw into a window: " + oneLine(SDL_GetError()));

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
    idleReads_.restart();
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
    // The sleep is on the event queue, so an event ends it at once.
    const std::optional<double> sleepMs = idleReads_.sleepMs(sink.onlyReadingSinceLastRead(), realMs());
    const bool delivered =
        sleepMs ? waitForEvents(*sleepMs == IdleReads::kUntilInput ? kUntilEvent : *sleepMs, sink) : pumpEvents(sink);
    holdWhilePaused(sink);
    flushIfDue();
    idleReads_.after(delivered, realMs());
}

void SdlBackend::present(const Frame& frame) {
    frame_.pixels = frame.pixels;
    frame_.colours = frame.colours;
    framePending_ = true;
    flushIfDue();
}

void SdlBackend::setCaption(std::string_view utf8) { SDL_SetWindowTitle(window_.get(), std::string(utf8).c_str()); }

void SdlBackend::beep() { tone_.beep(realMs()); }

void SdlBackend::showPace(double pace) { showNote(paceLabel(pace)); }

std::map<std::string, std::string> SdlBackend::handOver() {
    Placement p;
    if (fullscreen_) {
        p.x = windowedX_;
        p.y = windowedY_;
    } else {
        const SDL_Point frame = framePosition(window_.get());
        p.x = frame.x;
        p.y = frame.y;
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
    pen_ = sink.pen();
    bool delivered = false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) delivered = handle(event, sink) || delivered;
    if (resetComposition_) {
        // Stopping text input resets the input method and drops text events still queued: only now, with the
        // queue read, so that no typed key is lost.
        resetComposition_ = false;
        SDL_StopTextInput();
        SDL_StartTextInput();
    }
    return delivered;
}

int SdlBackend::eventTimeoutMs(double wantedMs) const {
    const double real = realMs();
    return eventTimeout(wantedMs, {framePending_ ? lastRenderMs_ + refreshMs_ - real : kUntilEvent,
                                   noteUntilMs_ > 0 ? noteUntilMs_ - real : kUntilEvent, tone_.closeDueMs(real)});
}

bool SdlBackend::waitForEvents(double ms, InputSink& sink) {
    pen_ = sink.pen();
    bool delivered = false;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, eventTimeoutMs(ms))) {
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
            resume();
            sink.closeRequested();
            return true;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                resume();
                sink.closeRequested();
                return true;
            }
            // The window system may have lost the picture, or the window changed size: draw it again.
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                wholeWindow_ = true;
                framePending_ = true;
            }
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
            const std::string composed = event.edit.text;
            if (composed.empty()) return false;
            const bool grown = !swallowCommit_.empty() && composed.rfind(swallowCommit_, 0) == 0;
            const std::string added = grown ? composed.substr(swallowCommit_.size()) : composed;
            swallowCommit_ = composed;
            resetComposition_ = true;
            return typeText(foldComposition(added), sink);
        }
        case SDL_MOUSEMOTION: {
            const PenPoint p = toScreenExact(event.motion.x, event.motion.y, windowViewport());
            sink.pointerAt(p.x, p.y);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) return false;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // While paused clicks are dropped, but a button let go must not stay down for the program; the
            // teacher's pen draws on.
            if (down && paused_ && !penOn()) return false;
            const PenPoint p = toScreenExact(event.button.x, event.button.y, windowViewport());
            sink.pointerAt(p.x, p.y);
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
            if (paused_ && !(penOn() && action.key == key::kDel)) return false;  // the pen's strokes go even so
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
        case TeacherKey::Faster:
            showPace(sink.paceStep(key == TeacherKey::Slower ? 1 : -1));
            break;
        case TeacherKey::Pause:
            if (paused_) resume();
            else pause();
            break;
        case TeacherKey::Fullscreen: toggleFullscreen(); break;
        case TeacherKey::HardCopy: {
            const bool kept = sink.hardCopyRequested();
            present(sink.screenFrame());  // the picture just saved is what the window shows
            showNote(std::string(tr(kept ? note::kSaved : note::kNotSaved)));
            break;
        }
        case TeacherKey::Pen:
        case TeacherKey::PenInk:
            sink.penCommand(key == TeacherKey::Pen ? PenCommand::Toggle : PenCommand::NextInk);
            framePending_ = true;  // the mark, even while paused
            break;
    }
}

void SdlBackend::pause() {
    if (paused_) return;
    pausedSince_ = realMs();
    paused_ = true;
    render();  // the marker, at once
}

void SdlBackend::resume() {
    if (!paused_) return;
    pausedTotal_ += realMs() - pausedSince_;
    paused_ = false;
    render();
}

void SdlBackend::toggleFullscreen() {
    if (!fullscreen_) {
        const SDL_Point frame = framePosition(window_.get());
        windowedX_ = frame.x;
        windowedY_ = frame.y;
    }
    fullscreen_ = !fullscreen_;
    // Leaving fullscreen, SDL and the window manager put the window back as it was.
    SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    wholeWindow_ = true;
    framePending_ = true;
}

void SdlBackend::showNote(std::string text) {
    note_ = std::move(text);
    noteUntilMs_ = realMs() + kNoteMs;
    framePending_ = true;
}

void SdlBackend::holdWhilePaused(InputSink& sink) {
    while (paused_) waitForEvents(kUntilEvent, sink);
}

// ---------------------------------------------------------------- showing

Viewport SdlBackend::windowViewport() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_.get(), &w, &h);
    return viewportFor(w, h);
}

void SdlBackend::flushIfDue() {
    const double real = realMs();
    if (pen_ && pen_->version() != penShown_) framePending_ = true;
    if (noteUntilMs_ > 0 && real >= noteUntilMs_) {
        noteUntilMs_ = 0;
        framePending_ = true;
    }
    if (framePending_ && real >= lastRenderMs_ + refreshMs_) render();
}

namespace {

// A frame value as an index of the colours shown: the sixteen and the pen's inks.
std::size_t shownValue(std::uint8_t v) { return v < kFrameColours ? v : v & 15u; }

// The smallest rectangle holding every pixel in which `a` and `b` differ (empty when none).
SDL_Rect changedBox(const Frame& a, const Frame& b) {
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    for (int y = 0; y < kHeight; ++y) {
        const std::uint8_t* p = a.pixels.data() + y * kWidth;
        const std::uint8_t* q = b.pixels.data() + y * kWidth;
        if (std::equal(p, p + kWidth, q)) continue;
        int first = 0, last = kWidth - 1;
        while (p[first] == q[first]) ++first;
        while (p[last] == q[last]) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

void SdlBackend::usePalette(const Palette& colours) {
    for (std::size_t i = 0; i < lut_.size(); ++i) {
        const Rgb c = frameColour(colours, static_cast<std::uint8_t>(i));
        lut_[i] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }
    composed_.colours = colours;
}

void SdlBackend::render() {
    composed_.pixels = frame_.pixels;
    if (frame_.colours != composed_.colours) {
        // Every pixel of a changed colour changes: the whole window is drawn again.
        usePalette(frame_.colours);
        wholeWindow_ = true;
    }
    int top = 2;
    if (paused_) {
        drawBanner(composed_, top, tr(note::kPaused));
        top += kBannerHeight + 2;
    }
    if (noteUntilMs_ > 0) drawBanner(composed_, top, note_);
    if (penOn()) drawPenMark(composed_, pen_->ink());
    PenBox penDamage;
    if (pen_) {
        penDamage = pen_->takeDamage();
        penShown_ = pen_->version();
    }
    framePending_ = false;
    lastRenderMs_ = realMs();
    ++renders_;

    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
    if (!surface) return;  // no picture to draw into now; the window asks again when it is shown
    if (surface->w != surfaceWidth_ || surface->h != surfaceHeight_) wholeWindow_ = true;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
    SDL_Rect box = wholeWindow_ ? SDL_Rect{0, 0, kWidth, kHeight} : changedBox(composed_, lastComposed_);
    if (!penDamage.empty()) {
        penDamage.add(box.w > 0 ? PenBox{box.x, box.y, box.x + box.w - 1, box.y + box.h - 1} : PenBox{});
        penDamage = {std::max(penDamage.x0, 0), std::max(penDamage.y0, 0), std::min(penDamage.x1, kWidth - 1),
                     std::min(penDamage.y1, kHeight - 1)};
        if (!penDamage.empty())
            box = {penDamage.x0, penDamage.y0, penDamage.x1 - penDamage.x0 + 1, penDamage.y1 - penDamage.y0 + 1};
    }
    if (box.w == 0) return;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const auto i = static_cast<std::size_t>(y * kWidth + x);
            shown_[i] = lut_[shownValue(composed_.pixels[i])];
        }
    if (pen_)
        paintStrokes(*pen_, 1, {box.x, box.y, box.x + box.w - 1, box.y + box.h - 1}, [this](int y, int x0, int x1, int ink) {
            std::fill(shown_.begin() + y * kWidth + x0, shown_.begin() + y * kWidth + x1 + 1,
                      lut_[kPenInkIndex + static_cast<std::size_t>(ink)]);
        });

    const Viewport view = viewportFor(surface->w, surface->h);
    if (wholeWindow_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    drawScaled(surface, view, box);
    SDL_Rect sent = {view.x + box.x * view.scale, view.y + box.y * view.scale, box.w * view.scale, box.h * view.scale};
    if (wholeWindow_) sent = {0, 0, surface->w, surface->h};
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_IntersectRect(&sent, &whole, &sent);
    SDL_UpdateWindowSurfaceRects(window_.get(), &sent, 1);
    lastComposed_.pixels = composed_.pixels;
    wholeWindow_ = false;
}

void SdlBackend::drawScaled(SDL_Surface* surface, const Viewport& view, const SDL_Rect& box) {
    const int s = view.scale;
    // Only whole screen pixels that fit the window (it may be smaller than the screen).
    const int xEnd = std::min(box.x + box.w, (surface->w - view.x) / s);
    const int yEnd = std::min(box.y + box.h, (surface->h - view.y) / s);
    if (xEnd <= box.x || yEnd <= box.y) return;
    if (surface->format->BytesPerPixel != 4) {
        SDL_Rect from{box.x, box.y, xEnd - box.x, yEnd - box.y};
        SDL_Rect to{view.x + from.x * s, view.y + from.y * s, from.w * s, from.h * s};
        SDL_BlitScaled(staging_.get(), &from, surface, &to);
        return;
    }
    std::array<std::uint32_t, kFrameColours> map{};
    for (std::size_t i = 0; i < map.size(); ++i) {
        const Rgb c = frameColour(composed_.colours, static_cast<std::uint8_t>(i));
        map[i] = SDL_MapRGB(surface->format, c.r, c.g, c.b);
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    auto* base = static_cast<std::uint8_t*>(surface->pixels);
    const std::size_t rowBytes = static_cast<std::size_t>((xEnd - box.x) * s) * sizeof(std::uint32_t);
    for (int y = box.y; y < yEnd; ++y) {
        auto* first = reinterpret_cast<std::uint32_t*>(base + (view.y + y * s) * surface->pitch) + view.x + box.x * s;
        std::uint32_t* out = first;
        for (int x = box.x; x < xEnd; ++x) {
            const std::uint32_t c = map[shownValue(composed_.pixels[static_cast<std::size_t>(y * kWidth + x)])];
            for (int k = 0; k < s; ++k) *out++ = c;
        }
        for (int k = 1; k < s; ++k)
            std::memcpy(reinterpret_cast<std::uint8_t*>(first) + k * surface->pitch, first, rowBytes);
    }
    // The pen's strokes at the window's own resolution: smooth edges however large the window.
    if (pen_) {
        const PenBox clip{box.x * s, box.y * s, xEnd * s - 1, yEnd * s - 1};
        paintStrokes(*pen_, s, clip, [&](int y, int x0, int x1, int ink) {
            auto* row = reinterpret_cast<std::uint32_t*>(base + (view.y + y) * surface->pitch) + view.x;
            std::fill(row + x0, row + x1 + 1, map[kPenInkIndex + static_cast<std::size_t>(ink)]);
        });
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace orris::sdl
