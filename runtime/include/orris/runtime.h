#pragma once
// What a program of the package uses of the screen runtime: one window of 640×480 pixels in 16 colours,
// an 80×24 text grid over it, keyboard and mouse, waits, programs starting programs, and reading a text
// file. Every operation is a free function acting on the one runtime of the running program.
//
// Traps: a click or function-key handler installed here runs between two runtime operations of the
// program's flow (at the start of the next operation, and while a wait goes on), once per event, and is
// never re-entered: operations called from inside a handler do not run handlers.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "orris/backend.h"
#include "orris/colour.h"
#include "orris/draw.h"
#include "orris/errors.h"
#include "orris/language.h"
#include "orris/screen.h"
#include "orris/text.h"
#include "orris/text_file.h"

namespace orris {

// ---------------------------------------------------------------- programs

using ProgramBody = std::function<void()>;
// A program's --help text; it may use the runtime (no window is open, nothing is drawn).
using ProgramHelp = std::function<std::string()>;

// Runs a program: sets the runtime up from the environment (window or headless, script, trace, snapshots),
// runs `body`, and turns its end into an exit status. An uncaught RuntimeError shows the fatal-error report
// and gives a non-zero status. Use as `int main(int argc, char** argv) { return orris::programMain(argc, argv, body); }`.
// With the argument --version or --help the program prints its version or `help` (a short usage without it)
// and ends at once, without a window.
int programMain(int argc, char** argv, const ProgramBody& body, const ProgramHelp& help = {});

// The running program's name as started (file name, no folder) and its arguments after the name.
const std::string& programName();
const std::vector<std::string>& programArguments();

[[noreturn]] void endProgram(int status = 0);
// Replaces the running program by the program `name`, looked up in the folder that holds the running
// program: case does not matter and a trailing ".exe" is ignored. Error 63 when there is no such program.
[[noreturn]] void runProgram(std::string_view name);
// True when runProgram(name) would find the program: a lesson asks before it leaves its page.
bool programInstalled(std::string_view name);
// Starts the program `name` (found as for runProgram) with an optional argument and does not wait for it.
// The name "NOTEPAD.exe" stands for the system's text editor: ORRIS_EDITOR if set, else xdg-open.
// Error 63 when the program cannot be found. Nothing goes through a shell.
void shellProgram(std::string_view name, std::optional<std::string> argument = std::nullopt);
// Where the package's data file `fileName` (the menu) is looked for, in order; the first that opens wins.
std::vector<std::string> dataPlaces(std::string_view fileName);

// ---------------------------------------------------------------- text

void cls();
void locate(int column, int row);
void color(Colour c);
void print(std::string_view text, LineEnd end = LineEnd::NewLine);
void printNumber(double value, LineEnd end = LineEnd::NewLine);  // the classic form: " 5 ", "-5 "
void printUsing(std::string_view picture, double value, LineEnd end = LineEnd::Stay);
// The console area: `rows` rows from `firstRow`; a line end on its last row scrolls just those rows.
void console(int firstRow, int rows);
int cursorColumn();
int cursorRow();

// ---------------------------------------------------------------- graphics

enum class Ref { Absolute, Step };
// A point; Ref::Step makes it relative to the last point drawn. Integer and fractional coordinates alike
// make a point, so figures pass their integers as they are: `fillBox({x0, y0}, {x1, y1}, c)`.
struct Pt {
    double x = 0;
    double y = 0;
    Ref ref = Ref::Absolute;

    constexpr Pt() = default;
    template <typename X, typename Y>
        requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>
    constexpr Pt(X px, Y py, Ref r = Ref::Absolute) : x(static_cast<double>(px)), y(static_cast<double>(py)), ref(r) {}
};
constexpr Pt step(double dx, double dy) { return {dx, dy, Ref::Step}; }

// The drawing verbs, named for what they draw; a step point starts from the last point drawn.
void drawLine(Pt from, Pt to, Colour c = Colour::White, int style = 0);
void drawBox(Pt corner1, Pt corner2, Colour c = Colour::White, int style = 0);  // the outline
void fillBox(Pt corner1, Pt corner2, Colour c = Colour::White);
// Part of an ellipse: y radius = radius × aspect; start and end in fractions of a turn (0 = +x, 0.25 down);
// start = end is the whole ellipse.
struct Arc {
    double aspect = 1;
    double start = 0;
    double end = 0;
};
void drawCircle(Pt centre, double radius, Colour c = Colour::White, Arc arc = {});
// A disc, or with an arc the sector it bounds.
void fillCircle(Pt centre, double radius, Colour c = Colour::White, Arc arc = {});
void paint(Pt at, Colour fill, Colour border);
// True when paint from `at` would stop at `border` all round, short of the window's edge.
bool paintEnclosed(Pt at, Colour border);
void pset(Pt at, Colour c = Colour::White);
// Sets what colour index `c` shows for the rest of the running program: the window, snapshots and hard copies
// show the new colour at once, wherever the index is already drawn. The next program starts with the standard
// palette again.
void setPalette(Colour c, Rgb rgb);
// What colour index `c` shows now.
Rgb paletteColour(Colour c);
// The colour index at a point, −1 off the window.
int point(Pt at);
Block getBlock(Pt corner1, Pt corner2);
void putBlock(Pt topLeft, const Block& block, PutMode mode = PutMode::Copy);

// ---------------------------------------------------------------- input

// One key or "" at once. Characters come as UTF-8; control keys as one byte (see the constants).
std::string inkey();
namespace key {
inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kTab = "\t";
inline const std::string kHome = "\x0b";
inline const std::string kDel = "\x7f";
inline const std::string kRight = "\x1c";
inline const std::string kLeft = "\x1d";
inline const std::string kUp = "\x1e";
inline const std::string kDown = "\x1f";
inline const std::string kSpace = " ";
}  // namespace key

// The pointer's position. Inside the click handler: where the click it runs for happened, wherever the
// pointer has gone since (no input is read then).
int mouseX();
int mouseY();
// True while the button is down, and once for a press that came and went since this button was last read,
// so that a short click between two reads (a program that waits between them) is never lost.
bool mouseDown(MouseButton button);
// The button of the click that the click handler is running for.

enum class Trap { On, Off, Stop };  // Off drops events; Stop keeps them until On
void onMouseClick(std::function<void()> handler);
void mouseTrap(Trap state);
void onFunctionKey(int number, std::function<void()> handler);
void functionKeyTrap(int number, Trap state);
// Closing the window ends the program unless a handler is installed; the handler runs at the next operation.
void onCloseRequest(std::function<void()> handler);

// ---------------------------------------------------------------- time and chance

// Waits `ticks` ticks (10 ms each by default; ORRIS_TICK_MS and the teacher's pace keys change it).
void wait(int ticks);
void beep();
void randomize(double seed);
double rnd();  // in [0, 1)
double timer();  // seconds since midnight
std::string timeOfDay();  // "HH:MM:SS"

// ---------------------------------------------------------------- window

void setCaption(std::string_view text);
enum class Buttons { Ok = 0, OkCancel = 1 };
// A modal box drawn inside the window; 0 when confirmed (OK or Enter), 1 when cancelled.
int messageBox(std::string_view caption, std::string_view text, Buttons buttons, int icon = 0);
// "ＭＳ 明朝" (or any name with 明朝 or Mincho) selects the Mincho face, anything else the Gothic one.
void setFontName(std::string_view name);
// 24 points and more print large (a 24-dot face); smaller sizes print normally.
void setFontSize(int points);
// Saves the window as a PNG (folder ORRIS_HARDCOPY_DIR, else the working folder) and returns its path.
std::string hardCopy();

// ---------------------------------------------------------------- sequential file input

// A text file read line by line; Shift-JIS and UTF-8 files, LF, CRLF and CR lines alike (see text_file.h).
class InputFile {
public:
    void open(const std::string& path);  // error 53 when it cannot be read, 7 when it is too large
    double inputNumber();                // the next number field (error 13 if not a number, 62 past the end)
    int inputInteger();                  // the same for a whole-number variable: decimal digits only
    std::string lineInput();             // the next whole line, in UTF-8 (error 62 past the end)
    bool eof() const;
    void close();

private:
    TextFile text_;
    bool open_ = false;
};

}  // namespace orris
