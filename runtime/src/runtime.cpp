// The runtime of one program: its screen, input, clock, pace and traps. The operations of runtime.h act on it
// (text_ops, graphics_ops, input_ops, time_ops, window_ops, programs).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "image.h"
#include "orris/internal/headless.h"
#include "orris/internal/runtime_state.h"

namespace orris {

namespace {

Runtime* gRuntime = nullptr;

constexpr double kFrameMs = 1000.0 / 60;
constexpr std::size_t kKeyBufferSize = 64;
constexpr std::size_t kCatalogueLimit = 8 << 20;

}  // namespace

volatile std::sig_atomic_t gEndSignal = 0;

void traceExitFromBelow() {
    if (!gRuntime || gRuntime->endTraced) return;
    gRuntime->traceEvent("error", {{"code", 0.0}, {"message", "ended from below the runtime (the display went away)"}});
    gRuntime->traceEvent("end", {{"status", 1.0}});
    gRuntime->endTraced = true;
}

Runtime* activeRuntime() { return gRuntime; }

Runtime& rt() {
    if (!gRuntime) {
        std::cerr << "orris: runtime used outside programMain\n";
        std::abort();
    }
    return *gRuntime;
}

RuntimeScope::RuntimeScope(Runtime& runtime) : previous_(gRuntime) { gRuntime = &runtime; }
RuntimeScope::~RuntimeScope() { gRuntime = previous_; }

std::string clockText(double secondsOfDay) {
    auto s = static_cast<long>(std::floor(secondsOfDay));
    s = ((s % 86400) + 86400) % 86400;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

// ---------------------------------------------------------------- pace

// Printed with printf rather than to_chars, which the browser build's C++ library lacks for floating point;
// programs keep the C locale, so the point is a point.
std::string paceText(double pace) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", pace);
    return buf;
}

int parsePaceStep(std::string_view text) {
    for (int i = 0; i < static_cast<int>(std::size(kPaceSteps)); ++i)
        if (paceText(kPaceSteps[i]) == text) return i;
    return kNormalPace;
}

// ---------------------------------------------------------------- the runtime

Runtime::Runtime(Settings settings, std::unique_ptr<Backend> backend, std::unique_ptr<Host> host,
                 std::string program, std::vector<std::string> args)
    : settings_(std::move(settings)), backend_(std::move(backend)), host_(std::move(host)),
      program_(std::move(program)), args_(std::move(args)), paceStep_(settings_.paceStep) {
    if (!settings_.tracePath.empty()) trace_.open(settings_.tracePath);
    if (paceStep_ != kNormalPace) backend_->showPace(pace());
    chooseLanguageAndCatalogue();
}

// A catalogue that cannot be found or read leaves the run in Japanese, with a word on stderr: the lesson still
// runs in class.
void Runtime::chooseLanguageAndCatalogue() {
    const LanguageChoice choice = chooseLanguage(*host_);
    if (!choice.note.empty()) std::cerr << choice.note << "\n";
    if (choice.language != Language::Japanese) {
        const std::string file = catalogueFile(choice.language);
        std::string places;
        for (const std::string& place : host_->dataPlaces(file)) {
            std::string bytes, why;
            const FileRead read = host_->readFile(place, kCatalogueLimit, bytes);
            if (read == FileRead::Missing) {
                places += (places.empty() ? "" : ", ") + place;
                continue;
            }
            if (read == FileRead::Ok) catalogue = Catalogue::fromMo(bytes, &why);
            else why = "it cannot be read";
            if (!catalogue) std::cerr << "orris: " << place << ": " << why << "; the lesson speaks Japanese\n";
            break;
        }
        if (!catalogue && !places.empty())
            std::cerr << "orris: " << file << " is in none of " << places << "; the lesson speaks Japanese\n";
    }
}

Runtime::~Runtime() { trace_.close(); }

void Runtime::keyTyped(std::string key) {
    if (pen_.on() && key == key::kDel) {
        penCommand(PenCommand::Clear);
        return;
    }
    if (key.empty() || keys_.size() >= kKeyBufferSize) return;
    keys_.push_back(std::move(key));
}

void Runtime::functionKey(int n) {
    if (n == kPenKey) {
        penCommand(PenCommand::Toggle);
        return;
    }
    const auto trap = keyTraps.find(n);
    if (trap == keyTraps.end() || trap->second == Trap::Off || !keyHandlers.count(n)) return;
    // Held while the trap is stopped, bounded like the key buffer.
    if (fkeys_.size() < kKeyBufferSize) fkeys_.push_back(n);
}

void Runtime::pointerMoved(int x, int y) { pointerAt(x + 0.5, y + 0.5); }

void Runtime::pointerAt(double x, double y) {
    // The pen follows the pointer even while off, so that it starts where the pointer is.
    const unsigned before = pen_.version();
    pen_.pointerAt({std::clamp(x, 0.0, double{kWidth}), std::clamp(y, 0.0, double{kHeight})});
    penTouched(before);
    if (pen_.on()) return;  // the program keeps the pointer where it last saw it
    mouseX = std::clamp(static_cast<int>(std::floor(x)), 0, kWidth - 1);
    mouseY = std::clamp(static_cast<int>(std::floor(y)), 0, kHeight - 1);
}

void Runtime::penCommand(PenCommand command) {
    const unsigned before = pen_.version();
    const bool wasOn = pen_.on();
    pen_.command(command);
    if (pen_.on() && !wasOn) {
        // The pen takes the pointer over: no button stays held for the program.
        buttonDown[0] = buttonDown[1] = false;
    }
    penTouched(before);
    if (command != PenCommand::Clear)
        traceEvent("pen", {{"on", std::string(pen_.on() ? "yes" : "no")}, {"ink", double(pen_.ink())}});
    else
        traceEvent("pen-clear");
}

void Runtime::penTouched(unsigned version) {
    if (pen_.version() != version) dirty_ = true;
}

void Runtime::buttonChanged(MouseButton button, ButtonState state) {
    if (pen_.on()) {
        const unsigned before = pen_.version();
        pen_.buttonChanged(button, state);
        penTouched(before);
        return;
    }
    buttonDown[static_cast<int>(button)] = state == ButtonState::Down;
    if (state == ButtonState::Down && readsSinceButtonRead <= kWatchingReads)
        pressedSinceRead[static_cast<int>(button)] = true;
    if (state != ButtonState::Down) return;
    if (modal) {
        // While a message box is up, clicks belong to it.
        modalClick = std::make_pair(mouseX, mouseY);
        return;
    }
    // The handler gets the place of its own click, wherever the pointer is by the time it runs.
    if (clickHandler && clickTrap != Trap::Off && clicks_.size() < kKeyBufferSize)
        clicks_.push_back({button, mouseX, mouseY});
}

void Runtime::closeRequested() { closeWanted_ = true; }

bool Runtime::hardCopyRequested() { return !orris::hardCopy().empty(); }

double Runtime::paceStep(int direction) {
    constexpr int kLast = static_cast<int>(std::size(kPaceSteps)) - 1;
    paceStep_ = std::clamp(paceStep_ + (direction > 0 ? 1 : -1), 0, kLast);
    return pace();
}

HandOver Runtime::handOver() {
    HandOver h = backend_->handOver();
    h[kPaceSetting] = paceText(pace());
    h[kLanguageSetting] = std::string(languageCode(language()));
    return h;
}

bool Runtime::inputPending() const { return !keys_.empty() || !clicks_.empty() || !fkeys_.empty(); }

const Frame& Runtime::screenFrame() {
    compose(screen, frame_);
    frame_.colours = colours;
    if (modal) drawMessageBox(frame_, *modal);
    return frame_;
}

const Frame& Runtime::currentFrame() {
    screenFrame();
    paintStrokes(pen_, frame_);
    return frame_;
}

void Runtime::snapshot(std::string_view name) {
    const std::filesystem::path dir = settings_.snapDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string base = (dir / std::string(name)).string();
    const SnapFiles& files = settings_.snapFiles;
    const bool ok = (!files.png || writePng(base + ".png", currentFrame())) &&
                    (!files.pgm || writePgm(base + ".pgm", screen.graphics)) &&
                    (!files.text || writeText(base + ".txt", screen.text)) &&
                    (!files.attributes || writeAttributes(base + ".attr", screen.text));
    if (!ok) throw HarnessFailure{"cannot write snapshot " + base};
    traceEvent("snap", {{"name", std::string(name)}});
}

void Runtime::scriptEnded() {
    traceEvent("script-end");
    throw ProgramExit{0};
}

void Runtime::runHandler(const std::function<void()>& handler) {
    inHandler_ = true;
    try {
        handler();
    } catch (...) {
        inHandler_ = false;
        throw;
    }
    inHandler_ = false;
}

void Runtime::safePoint() {
    endIfSignalled();
    if (inHandler_) return;
    if (closeWanted_) {
        closeWanted_ = false;
        if (closeHandler) runHandler(closeHandler);
        else throw ProgramExit{0};
    }
    while (clickTrap == Trap::On && !clicks_.empty() && clickHandler) {
        handledClick = clicks_.front();
        clicks_.pop_front();
        try {
            runHandler(clickHandler);
        } catch (...) {
            handledClick.reset();
            throw;
        }
        handledClick.reset();
        trapRan_ = true;
    }
    for (auto it = fkeys_.begin(); it != fkeys_.end();) {
        const int n = *it;
        const Trap t = keyTraps.count(n) ? keyTraps[n] : Trap::Off;
        if (t == Trap::Stop) {
            ++it;
            continue;
        }
        it = fkeys_.erase(it);
        if (t == Trap::On && keyHandlers.count(n)) {
            runHandler(keyHandlers[n]);
            trapRan_ = true;
            it = fkeys_.begin();
        }
    }
}

void Runtime::spend(double ms) {
    touched();
    debt_ += ms * pace();
    if (debt_ >= kFrameMs) settle();
}

void Runtime::presentIfChanged() {
    if (!dirty_ || backend_->headless()) return;
    backend_->present(backend_->drawsPen() ? screenFrame() : currentFrame());
    dirty_ = false;  // only what reached the window counts as shown
}

void Runtime::settle() {
    presentIfChanged();
    if (debt_ > 0) {
        const double d = debt_;
        debt_ = 0;
        backend_->sleep(d, *this);
    }
}

void Runtime::readInput() {
    settle();
    if (readsSinceButtonRead <= kWatchingReads) ++readsSinceButtonRead;
    backend_->poll(*this);
    active_ = false;
    endIfSignalled();
    trapRan_ = false;
    presentIfChanged();
}

void Runtime::waitTicks(double ticks) {
    settle();
    busy();
    double remaining = ticks * tickMs();
    // In slices, so that a click during a long wait runs its handler while the wait goes on.
    while (remaining > 0) {
        const double slice = std::min(remaining, 10.0);
        const double before = backend_->nowMs();
        backend_->sleep(slice, *this);
        endIfSignalled();
        remaining -= std::max(backend_->nowMs() - before, slice);
        safePoint();
        presentIfChanged();
        backend_->waiting(*this);
    }
}

double Runtime::secondsOfDay() {
    busy();
    if (backend_->headless()) return std::fmod(settings_.clockStart + now() / 1000.0, 86400.0);
    return host_->localTime().secondsOfDay;
}

}  // namespace orris
