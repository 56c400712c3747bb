// The runtime of one program: its screen, input, clock and traps, and the operations of runtime.h.
#include "orris/runtime.h"

#include <iconv.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "headless.h"
#include "orris/inprocess.h"
#include "image.h"
#include "orris/window.h"
#include "runtime_state.h"

extern char** environ;

namespace orris {

namespace {

Runtime* gRuntime = nullptr;

// Modelled drawing time, so that loops that draw without waiting still show as movement.
constexpr double kOpMs = 0.4;         // a line, box, circle or fill
constexpr double kPixelMs = 0.0001;   // and each pixel it touches
constexpr double kPutMs = 1.5;        // a block put
constexpr double kPsetMs = 0.05;      // a single point
constexpr double kCharMs = 0.02;      // a printed character
constexpr double kFrameMs = 1000.0 / 60;
constexpr std::size_t kKeyBufferSize = 64;

std::string getenvOr(const char* name, const std::string& fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::string(v) : fallback;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string stripExe(std::string_view name) {
    std::string n(name);
    if (n.size() > 4 && lower(n.substr(n.size() - 4)) == ".exe") n.resize(n.size() - 4);
    return n;
}

std::filesystem::path selfDirectory() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path();
    return p.parent_path();
}

bool isExecutableFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

// A program of the package: looked up in the running program's folder only, case-insensitively, with a
// trailing ".exe" ignored. Names with a folder in them are not programs of the package.
std::optional<std::filesystem::path> findProgram(std::string_view name) {
    const std::string want = lower(stripExe(name));
    if (want.empty() || want.find('/') != std::string::npos || want == "." || want == "..") return std::nullopt;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(rt().programDir_, ec)) {
        const std::string file = entry.path().filename().string();
        if (lower(stripExe(file)) == want && isExecutableFile(entry.path())) return entry.path();
    }
    return std::nullopt;
}

// The system's text editor: a path, or a name looked up along PATH (never through a shell).
std::optional<std::filesystem::path> findEditor() {
    const std::string editor = rt().settings_.editor.empty() ? "xdg-open" : rt().settings_.editor;
    if (editor.find('/') != std::string::npos) {
        if (isExecutableFile(editor)) return std::filesystem::path(editor);
        return std::nullopt;
    }
    std::istringstream path(getenvOr("PATH", "/usr/bin:/bin"));
    for (std::string dir; std::getline(path, dir, ':');) {
        if (dir.empty()) continue;
        auto candidate = std::filesystem::path(dir) / editor;
        if (isExecutableFile(candidate)) return candidate;
    }
    return std::nullopt;
}

[[noreturn]] void programMissing(std::string_view name) {
    throw RuntimeError(error::kProgramNotFound, "program not found: " + std::string(name));
}

std::string clockText(double secondsOfDay) {
    auto s = static_cast<long>(std::floor(secondsOfDay));
    s = ((s % 86400) + 86400) % 86400;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

double realSecondsOfDay() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

}  // namespace

Runtime& rt() {
    if (!gRuntime) {
        std::cerr << "orris: runtime used outside programMain\n";
        std::abort();
    }
    return *gRuntime;
}

// ---------------------------------------------------------------- the runtime

Runtime::Runtime(Settings settings, std::unique_ptr<Backend> backend, std::string program,
                 std::vector<std::string> args)
    : settings_(std::move(settings)), backend_(std::move(backend)), program_(std::move(program)),
      args_(std::move(args)) {
    programDir_ = selfDirectory().string();
    if (!settings_.tracePath.empty()) trace_.open(settings_.tracePath);
}

Runtime::~Runtime() { trace_.close(); }

void Runtime::keyTyped(std::string key) {
    if (key.empty() || keys_.size() >= kKeyBufferSize) return;
    keys_.push_back(std::move(key));
}

void Runtime::functionKey(int n) {
    const auto trap = keyTraps.find(n);
    if (trap == keyTraps.end() || trap->second == Trap::Off || !keyHandlers.count(n)) return;
    // Held while the trap is stopped, bounded like the key buffer.
    if (fkeys_.size() < kKeyBufferSize) fkeys_.push_back(n);
}

void Runtime::pointerMoved(int x, int y) {
    mouseX = std::clamp(x, 0, kWidth - 1);
    mouseY = std::clamp(y, 0, kHeight - 1);
}

void Runtime::buttonChanged(MouseButton button, ButtonState state) {
    buttonDown[static_cast<int>(button)] = state == ButtonState::Down;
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

void Runtime::hardCopyRequested() { orris::hardCopy(); }

void Runtime::paceStep(int direction) {
    constexpr int kLast = static_cast<int>(std::size(kPaceSteps)) - 1;
    paceStep_ = std::clamp(paceStep_ + (direction > 0 ? 1 : -1), 0, kLast);
    pace_ = kPaceSteps[paceStep_];
}

bool Runtime::inputPending() const { return !keys_.empty() || !clicks_.empty() || !fkeys_.empty(); }

const Frame& Runtime::currentFrame() {
    compose(screen, frame_);
    if (modal) drawMessageBox(frame_, *modal);
    return frame_;
}

void Runtime::snapshot(std::string_view name) {
    const std::filesystem::path dir = settings_.snapDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string base = (dir / std::string(name)).string();
    const bool ok = writePng(base + ".png", currentFrame()) && writePgm(base + ".pgm", screen.graphics) &&
                    writeText(base + ".txt", screen.text) && writeAttributes(base + ".attr", screen.text);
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
    if (inHandler_) return;
    if (closeWanted_) {
        closeWanted_ = false;
        if (closeHandler) runHandler(closeHandler);
        else throw ProgramExit{0};
    }
    while (clickTrap == Trap::On && !clicks_.empty() && clickHandler) {
        handledClick = clicks_.front();
        clicks_.pop_front();
        clickButton = handledClick->button;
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
    dirty_ = true;
    debt_ += ms * pace_;
    if (debt_ >= kFrameMs) settle();
}

void Runtime::presentIfChanged() {
    if (!dirty_ || backend_->headless()) return;
    backend_->present(currentFrame());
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
    backend_->poll(*this);
    trapRan_ = false;
    presentIfChanged();
}

void Runtime::waitTicks(double ticks) {
    settle();
    double remaining = ticks * tickMs();
    // In slices, so that a click during a long wait runs its handler while the wait goes on.
    while (remaining > 0) {
        const double slice = std::min(remaining, 10.0);
        const double before = backend_->nowMs();
        backend_->sleep(slice, *this);
        remaining -= std::max(backend_->nowMs() - before, slice);
        safePoint();
        presentIfChanged();
    }
}

// ---------------------------------------------------------------- programs

int programMain(int argc, char** argv, const ProgramBody& body) {
    std::ios::sync_with_stdio(true);
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "program";
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    Settings settings = Settings::fromEnvironment();

    std::unique_ptr<Backend> backend;
    std::vector<ScriptStep> steps;
    try {
        if (!settings.scriptPath.empty()) steps = loadScript(settings.scriptPath);
        if (settings.headless) {
            backend = std::make_unique<HeadlessBackend>(std::move(steps), settings.scriptStep,
                                                        settings.maxTicks * settings.tickMs);
        } else {
            backend = openWindow(program);
        }
    } catch (const std::exception& e) {
        if (!settings.tracePath.empty()) {
            Trace t;
            t.open(settings.tracePath);
            t.event(0, "start", {{"program", program}, {"args", args}});
            t.event(0, "error", {{"code", 0.0}, {"message", std::string(e.what())}});
            t.event(0, "end", {{"status", 2.0}});
        }
        std::cerr << program << ": " << e.what() << "\n";
        return 2;
    }

    Runtime runtime(std::move(settings), std::move(backend), program, args);
    gRuntime = &runtime;
    runtime.traceEvent("start", {{"program", program}, {"args", args}});
    int status = 0;
    auto fatal = [&](int code, const std::string& message) {
        runtime.traceEvent("error", {{"code", static_cast<double>(code)}, {"message", message}});
        std::cerr << program << ": runtime error " << code << ": " << message << "\n";
        if (!runtime.backend_->headless()) {
            try {
                runtime.modal.reset();
                runtime.clickTrap = Trap::Off;
                runtime.modal = layoutMessageBox("実行時エラー",
                                                 "エラー " + std::to_string(code) + "：" + message + "\n" +
                                                     "プログラム " + program + " を終了します。",
                                                 Buttons::Ok);
                runtime.keys_.clear();
                runtime.touched();
                for (;;) {
                    runtime.readInput();
                    if (runtime.modalClick || !runtime.keys_.empty()) break;
                    runtime.backend_->sleep(10, runtime);
                }
            } catch (...) {
            }
        }
    };
    try {
        body();
        status = 0;
    } catch (const ProgramExit& e) {
        status = e.status;
    } catch (const RuntimeError& e) {
        fatal(e.code(), e.what());
        status = 1;
    } catch (const TimeLimitExceeded& e) {
        runtime.traceEvent("error", {{"code", 0.0}, {"message", "run went past ORRIS_MAX_TICKS"}});
        std::cerr << program << ": headless run went past its time limit (" << e.ms / 1000 << " s)\n";
        status = 3;
    } catch (const HarnessFailure& e) {
        runtime.traceEvent("error", {{"code", 0.0}, {"message", e.message}});
        std::cerr << program << ": " << e.message << "\n";
        status = 2;
    } catch (const std::exception& e) {
        fatal(51, std::string("internal error: ") + e.what());
        status = 1;
    }
    runtime.traceEvent("end", {{"status", static_cast<double>(status)}});
    gRuntime = nullptr;
    return status;
}

const std::string& programName() { return rt().program_; }
const std::vector<std::string>& programArguments() { return rt().args_; }

void endProgram(int status) {
    rt().settle();
    throw ProgramExit{status};
}

void runProgram(std::string_view name) {
    Runtime& r = rt();
    r.safePoint();
    const auto path = findProgram(name);
    if (!path) programMissing(name);
    r.traceEvent("run", {{"program", std::string(name)}});
    if (r.backend_->headless() && !r.settings_.follow) throw ProgramExit{0};
    r.settle();
    for (const auto& [k, v] : r.backend_->handOver()) ::setenv(k.c_str(), v.c_str(), 1);
    // This program ends here; the next one traces its own start.
    r.traceEvent("end", {{"status", 0.0}});
    r.trace_.close();
    r.backend_.reset();  // the window closes before the next program opens its own
    const std::string file = path->string();
    std::vector<char*> argv = {const_cast<char*>(file.c_str()), nullptr};
    ::execv(file.c_str(), argv.data());
    std::cerr << programName() << ": cannot start " << file << "\n";
    std::_Exit(1);
}

void shellProgram(std::string_view name, std::optional<std::string> argument) {
    Runtime& r = rt();
    r.safePoint();
    const bool editor = lower(stripExe(name)) == "notepad";
    const auto path = editor ? findEditor() : findProgram(name);
    if (!path) programMissing(name);
    std::vector<std::string> args;
    if (argument) args.push_back(*argument);
    r.traceEvent("shell", {{"program", std::string(name)}, {"args", args}});
    if (r.backend_->headless()) return;
    r.settle();
    // Started programs are never waited for; they must not linger as zombies either.
    std::signal(SIGCHLD, SIG_IGN);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t def;
    sigemptyset(&def);
    sigaddset(&def, SIGCHLD);
    posix_spawnattr_setsigdefault(&attr, &def);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);
    const std::string file = path->string();
    std::vector<char*> argv = {const_cast<char*>(file.c_str())};
    if (argument) argv.push_back(const_cast<char*>(argument->c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, file.c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) programMissing(name);
}

// ---------------------------------------------------------------- text

void cls() {
    Runtime& r = rt();
    r.safePoint();
    r.screen.graphics.clear();
    r.screen.text.clear();
    r.cursor.column = 0;
    r.cursor.row = r.cursor.firstRow;
    r.touched();
}

void locate(int column, int row) {
    Runtime& r = rt();
    r.safePoint();
    r.cursor.column = std::clamp(column, 0, kColumns - 1);
    r.cursor.row = std::clamp(row, 0, kRows - 1);
}

void hideCursor() { rt().safePoint(); }

void color(Colour c) {
    Runtime& r = rt();
    r.safePoint();
    r.cursor.colour = colour(index(c));
}

void print(std::string_view text, LineEnd end) {
    Runtime& r = rt();
    r.safePoint();
    const std::size_t n = printText(r.screen.text, r.cursor, text, end);
    r.spend(kCharMs * static_cast<double>(n + 1));
}

void printNumber(double value, LineEnd end) { print(numberText(value), end); }

void printUsing(std::string_view picture, double value, LineEnd end) { print(formatUsing(picture, value), end); }

void console(int firstRow, int rows) {
    Runtime& r = rt();
    r.safePoint();
    r.cursor.firstRow = std::clamp(firstRow, 0, kRows - 1);
    r.cursor.lastRow = std::clamp(firstRow + rows - 1, r.cursor.firstRow, kRows - 1);
}

int cursorColumn() { return rt().cursor.column; }
int cursorRow() { return rt().cursor.row; }

// ---------------------------------------------------------------- graphics

namespace {

Pt resolve(Pt p) {
    if (p.ref == Ref::Step) return {rt().last.x + p.x, rt().last.y + p.y, Ref::Absolute};
    return p;
}

}  // namespace

void line(Pt from, Pt to, Colour c, Shape shape, int style) {
    Runtime& r = rt();
    r.safePoint();
    const Pt a = resolve(from);
    r.last = a;
    const Pt b = resolve(to);
    r.last = b;
    const int x0 = toPixel(a.x), y0 = toPixel(a.y), x1 = toPixel(b.x), y1 = toPixel(b.y);
    const std::uint8_t ci = index(c);
    std::size_t n = 0;
    switch (shape) {
        case Shape::Line: n = drawLine(r.screen.graphics, x0, y0, x1, y1, ci, style); break;
        case Shape::Box: n = drawBox(r.screen.graphics, x0, y0, x1, y1, ci, style); break;
        case Shape::FilledBox: n = fillBox(r.screen.graphics, x0, y0, x1, y1, ci); break;
    }
    r.spend(kOpMs + kPixelMs * static_cast<double>(n));
}

void lineTo(Pt to, Colour c, Shape shape, int style) { line(rt().last, to, c, shape, style); }

void circle(Pt centre, double radius, Colour c, double aspect, double start, double end, Fill fill) {
    Runtime& r = rt();
    r.safePoint();
    const Pt p = resolve(centre);
    r.last = p;
    const std::size_t n = drawEllipse(r.screen.graphics, p.x, p.y, radius, aspect, index(c), start, end, fill);
    r.spend(kOpMs + kPixelMs * static_cast<double>(n));
}

void paint(Pt at, Colour fill, Colour border) {
    Runtime& r = rt();
    r.safePoint();
    const Pt p = resolve(at);
    r.last = p;
    const std::size_t n = floodFill(r.screen.graphics, toPixel(p.x), toPixel(p.y), index(fill), index(border));
    r.spend(kOpMs + kPixelMs * static_cast<double>(n));
}

void pset(Pt at, Colour c) {
    Runtime& r = rt();
    r.safePoint();
    const Pt p = resolve(at);
    r.last = p;
    r.screen.graphics.set(toPixel(p.x), toPixel(p.y), index(c));
    r.spend(kPsetMs);
}

int point(Pt at) {
    Runtime& r = rt();
    r.safePoint();
    const Pt p = resolve(at);
    return r.screen.graphics.get(toPixel(p.x), toPixel(p.y));
}

Block getBlock(Pt corner1, Pt corner2) {
    Runtime& r = rt();
    r.safePoint();
    const Pt a = resolve(corner1);
    const Pt b = resolve(corner2);
    Block blk = grabBlock(r.screen.graphics, toPixel(a.x), toPixel(a.y), toPixel(b.x), toPixel(b.y));
    r.spend(kOpMs + kPixelMs * static_cast<double>(blk.pixels.size()));
    return blk;
}

void putBlock(Pt topLeft, const Block& block, PutMode mode) {
    Runtime& r = rt();
    r.safePoint();
    const Pt p = resolve(topLeft);
    const std::size_t n = placeBlock(r.screen.graphics, toPixel(p.x), toPixel(p.y), block, mode);
    r.spend(kPutMs + kPixelMs * static_cast<double>(n));
}

// ---------------------------------------------------------------- input

std::string inkey() {
    Runtime& r = rt();
    r.safePoint();
    r.readInput();
    if (r.keys_.empty()) return "";
    std::string k = r.keys_.front();
    r.keys_.pop_front();
    return k;
}

int mouseX() {
    Runtime& r = rt();
    if (r.handledClick) return r.handledClick->x;
    r.safePoint();
    r.readInput();
    return r.mouseX;
}

int mouseY() {
    Runtime& r = rt();
    if (r.handledClick) return r.handledClick->y;
    r.safePoint();
    r.readInput();
    return r.mouseY;
}

bool mouseDown(MouseButton button) {
    Runtime& r = rt();
    r.safePoint();
    r.readInput();
    return r.buttonDown[static_cast<int>(button)];
}

MouseButton lastClickButton() { return rt().clickButton; }

void onMouseClick(std::function<void()> handler) {
    rt().safePoint();
    rt().clickHandler = std::move(handler);
}

void mouseTrap(Trap state) {
    rt().safePoint();
    rt().clickTrap = state;
}

void onFunctionKey(int number, std::function<void()> handler) {
    rt().safePoint();
    rt().keyHandlers[number] = std::move(handler);
}

void functionKeyTrap(int number, Trap state) {
    rt().safePoint();
    rt().keyTraps[number] = state;
}

void onCloseRequest(std::function<void()> handler) { rt().closeHandler = std::move(handler); }

// ---------------------------------------------------------------- time and chance

void wait(int ticks) {
    Runtime& r = rt();
    r.safePoint();
    r.waitTicks(std::max(ticks, 0));
}

void beep() {
    Runtime& r = rt();
    r.safePoint();
    r.traceEvent("beep");
    r.backend_->beep();
    if (r.beepObserver) r.beepObserver();
}

void randomize(double seed) {
    Runtime& r = rt();
    r.safePoint();
    std::uint64_t bits = 0;
    std::memcpy(&bits, &seed, sizeof bits);
    r.random.seed(static_cast<std::mt19937::result_type>(bits ^ (bits >> 32)));
}

double rnd() {
    Runtime& r = rt();
    r.safePoint();
    // Single precision: 24 random bits.
    return static_cast<double>(r.random() >> 8) / 16777216.0;
}

double timer() {
    Runtime& r = rt();
    r.safePoint();
    if (r.backend_->headless()) return std::fmod(r.settings_.clockStart + r.now() / 1000.0, 86400.0);
    return realSecondsOfDay();
}

std::string timeOfDay() { return clockText(timer()); }

// ---------------------------------------------------------------- window

void setCaption(std::string_view text) {
    Runtime& r = rt();
    r.safePoint();
    r.traceEvent("caption", {{"text", std::string(text)}});
    r.backend_->setCaption(text);
}

int messageBox(std::string_view caption, std::string_view text, Buttons buttons, int /*icon*/) {
    Runtime& r = rt();
    r.safePoint();
    r.modal = layoutMessageBox(std::string(caption), text, buttons);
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
    r.traceEvent("msgbox", {{"caption", std::string(caption)},
                            {"text", std::string(text)},
                            {"buttons", static_cast<double>(buttons)},
                            {"result", static_cast<double>(result)}});
    r.settle();
    return result;
}

void setMapMode(int) { rt().safePoint(); }

void setFontName(std::string_view name) {
    Runtime& r = rt();
    r.safePoint();
    const bool mincho = name.find("明朝") != std::string_view::npos || lower(name).find("mincho") != std::string::npos;
    r.cursor.face = mincho ? TypeFace::Mincho : TypeFace::Gothic;
}

void setFontSize(int points) {
    Runtime& r = rt();
    r.safePoint();
    r.cursor.size = points >= 20 ? TypeSize::Large : TypeSize::Normal;
}

std::string hardCopy() {
    Runtime& r = rt();
    const std::filesystem::path dir = r.settings_.hardCopyDir.empty() ? "." : r.settings_.hardCopyDir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    std::string clock = clockText(r.backend_->headless() ? std::fmod(r.settings_.clockStart + r.now() / 1000.0, 86400.0)
                                                         : realSecondsOfDay());
    clock.erase(std::remove(clock.begin(), clock.end(), ':'), clock.end());
    const std::string stem = stripExe(r.program_) + "-" + date + "-" + clock;
    std::filesystem::path file = dir / (stem + ".png");
    for (int k = 2; std::filesystem::exists(file, ec); ++k) file = dir / (stem + "-" + std::to_string(k) + ".png");
    if (!writePng(file.string(), r.currentFrame())) std::cerr << r.program_ << ": cannot write " << file << "\n";
    r.traceEvent("hardcopy", {{"file", file.string()}});
    return file.string();
}

// ---------------------------------------------------------------- in-process runtime for unit tests

InProcessRuntime::InProcessRuntime() {
    Settings s;
    s.headless = true;
    runtime_ = std::make_unique<Runtime>(s, std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, 0, 1e12),
                                         "test", std::vector<std::string>{});
    gRuntime = runtime_.get();
}

InProcessRuntime::~InProcessRuntime() { gRuntime = nullptr; }

const Screen& InProcessRuntime::screen() const { return runtime_->screen; }

double InProcessRuntime::nowMs() const { return runtime_->backend_->nowMs(); }

void InProcessRuntime::onBeep(std::function<void()> observer) { runtime_->beepObserver = std::move(observer); }

}  // namespace orris
