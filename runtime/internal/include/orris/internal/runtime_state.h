#pragma once
// The one runtime of a running program. Internal to the runtime libraries; programs use runtime.h.
#include <csignal>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "orris/backend.h"
#include "orris/internal/catalogue.h"
#include "orris/host.h"
#include "orris/internal/catalogue.h"
#include "orris/internal/trace.h"
#include "orris/pen.h"
#include "orris/runtime.h"

namespace orris {

// Which files `snap NAME` writes.
struct SnapFiles {
    bool png = true;         // what the learner sees
    bool pgm = true;         // the graphics plane
    bool text = true;        // the text plane
    bool attributes = true;  // the text colours
};

// How a program runs: read from the host's settings when it starts.
struct Settings {
    bool headless = false;
    std::string scriptPath;
    std::string tracePath;
    std::string snapDir = ".";
    SnapFiles snapFiles;
    bool follow = false;
    double tickMs = 10;
    double maxTicks = 6 * 3600 * 100;  // six virtual hours of default ticks
    double clockStart = 10 * 3600;     // seconds since midnight when the program starts (headless)
    std::size_t scriptStep = 0;        // handed over: the script step the next program goes on from
    int paceStep = kNormalPace;        // handed over: the teacher's pace

    static Settings from(Host& host);
};

// The name under which a program hands the teacher's pace to the next.
inline constexpr const char* kPaceSetting = "ORRIS_PACE";
// And its language, as the setting that chooses it: a lesson started from the launcher speaks as it does.
inline constexpr const char* kLanguageSetting = "ORRIS_LANG";

// Modelled drawing time, so that loops that draw without waiting still show as movement.
inline constexpr double kOpMs = 0.4;        // a line, box, circle or fill
inline constexpr double kPixelMs = 0.0001;  // and each pixel it touches
inline constexpr double kPutMs = 1.5;       // a block put
inline constexpr double kPsetMs = 0.05;     // a single point
inline constexpr double kCharMs = 0.02;     // a printed character

// "HH:MM:SS" of a time of day in seconds.
std::string clockText(double secondsOfDay);


// A message box shown over the screen, and where its buttons are.
struct MessageBoxView {
    std::string caption;
    std::vector<std::string> lines;
    Buttons buttons = Buttons::Ok;
    int selected = 0;  // 0 OK, 1 Cancel
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    struct Button {
        int x0, y0, x1, y1;
        std::string label;
    };
    std::vector<Button> buttonRects;
};
MessageBoxView layoutMessageBox(std::string caption, std::string_view text, Buttons buttons);
void drawMessageBox(Frame& frame, const MessageBoxView& box);

// The signal (SIGTERM, SIGINT, SIGHUP) that asked the program to end, 0 while none has: set by the desktop's
// handlers, acted on by the runtime at its next operation, read or wait slice.
extern volatile std::sig_atomic_t gEndSignal;
// For exit() from below the runtime (Xlib when the display went away): closes the trace with its end.
void traceExitFromBelow();

class Runtime final : public InputSink {
public:
    Runtime(Settings settings, std::unique_ptr<Backend> backend, std::unique_ptr<Host> host, std::string program,
            std::vector<std::string> args);
    ~Runtime() override;
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // InputSink
    void keyTyped(std::string key) override;
    void functionKey(int n) override;
    void pointerMoved(int x, int y) override;
    void buttonChanged(MouseButton button, ButtonState state) override;
    void pointerAt(double x, double y) override;
    void penCommand(PenCommand command) override;
    Pen* pen() override { return &pen_; }
    void closeRequested() override;
    bool hardCopyRequested() override;
    double paceStep(int direction) override;
    bool keyBufferEmpty() const override { return keys_.empty(); }
    bool inputPending() const override;
    bool trapJustRan() const override { return trapRan_; }
    bool onlyReadingSinceLastRead() const override { return !active_; }
    const Frame& currentFrame() override;
    const Frame& screenFrame() override;
    const TextPlane& currentText() const override { return screen.text; }
    void snapshot(std::string_view name) override;
    void scriptEnded() override;
    double tickMs() const override { return settings_.tickMs * pace(); }

    double pace() const { return kPaceSteps[paceStep_]; }
    // What the next program is handed: the backend's window place or script position, and the pace.
    HandOver handOver();

    // Runs pending trap handlers (unless one is running); called at the start of every operation.
    void safePoint();
    // Ends the program (status 128 + the signal) once a signal asked for it.
    void endIfSignalled() const {
        if (gEndSignal != 0) throw ProgramExit{128 + static_cast<int>(gEndSignal)};
    }
    // Drawing takes modelled time; the screen is shown at least once a display frame while drawing.
    void spend(double ms);
    void touched() {
        dirty_ = true;
        active_ = true;
    }
    // Something a read must not sleep through happened (a clock read, a beep).
    void busy() { active_ = true; }
    // Settles drawing time and shows the screen: before waits and reads.
    void settle();
    void presentIfChanged();
    // One input read of the program.
    void readInput();
    void waitTicks(double ticks);
    // The time of day in seconds: the virtual clock's when headless, else the host's.
    double secondsOfDay();

    double now() { return backend_->nowMs(); }
    void traceEvent(std::string_view name, std::initializer_list<Trace::Field> fields = {}) {
        trace_.event(now(), name, fields);
    }

    Screen screen;
    Palette colours = palette();  // the program's palette (setPalette)
    TextCursor cursor;
    Pt last{};  // last point drawn, for STEP and lineTo
    std::mt19937 random{5489u};
    std::deque<std::string> keys_;
    int mouseX = 0, mouseY = 0;
    bool buttonDown[2] = {false, false};
    bool pressedSinceRead[2] = {false, false};  // a press mouseDown has not reported yet
    // Reads of other input since the program last read the buttons. A press that comes and goes between two
    // reads is kept for mouseDown only while the program watches the buttons: a loop that reads them reads
    // at most a few other things in between; a screen that never asks for them reads keys many times over.
    static constexpr int kWatchingReads = 3;
    int readsSinceButtonRead = kWatchingReads + 1;
    struct Click {
        MouseButton button;
        int x, y;
    };
    std::optional<Click> handledClick;  // while the click handler runs: the click it runs for

    std::function<void()> clickHandler;
    Trap clickTrap = Trap::Off;
    std::map<int, std::function<void()>> keyHandlers;
    std::map<int, Trap> keyTraps;
    std::function<void()> closeHandler;
    std::function<void()> beepObserver;  // in-process tests only

    std::optional<MessageBoxView> modal;
    std::optional<std::pair<int, int>> modalClick;

    Settings settings_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Host> host_;
    Trace trace_;
    std::string program_;
    std::vector<std::string> args_;
    std::optional<Catalogue> catalogue;  // the translations of texts, unless the run speaks Japanese
    bool endTraced = false;  // the trace holds this program's end

private:
    void runHandler(const std::function<void()>& handler);
    // The screen is shown again when the pen's strokes changed since `version`.
    void penTouched(unsigned version);
    void chooseLanguageAndCatalogue();
    Frame frame_;
    Pen pen_;
    bool dirty_ = true;
    bool active_ = true;  // anything but input reads since the last read
    double debt_ = 0;
    int paceStep_ = kNormalPace;
    bool inHandler_ = false;
    bool closeWanted_ = false;
    bool trapRan_ = false;  // a trap handler ran since the last read
    std::deque<Click> clicks_;
    std::deque<int> fkeys_;
};

// The runtime the operations of runtime.h act on.
Runtime& rt();
// The same, or null outside a run (texts looked up outside a run are their own translation).
Runtime* activeRuntime();

// Makes `runtime` the current one while it lives; the one before is current again afterwards.
class RuntimeScope {
public:
    explicit RuntimeScope(Runtime& runtime);
    ~RuntimeScope();
    RuntimeScope(const RuntimeScope&) = delete;
    RuntimeScope& operator=(const RuntimeScope&) = delete;

private:
    Runtime* previous_;
};

// Runs a program's body on the current runtime and turns its end into an exit status: the end event, the
// fatal-error report for an uncaught RuntimeError.
int runBody(Runtime& runtime, const ProgramBody& body);
// A program that could not even start (bad script, no window): an error and end event, the message on stderr.
int failedStart(const Settings& settings, const std::string& program, const std::vector<std::string>& args,
                const std::string& message);

}  // namespace orris
