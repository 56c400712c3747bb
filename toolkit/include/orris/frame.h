#pragma once
// The page frame most lessons share: draw the current page, show the key legends on the prompt row, wait for
// one of the keys this page accepts, then turn the page, show it again, start a related lesson or end.
//
// A lesson describes itself once in a `Lesson` — caption, pages, prompt box, legends and what each key does
// on which pages — and hands it to `runLesson`. The keys a page accepts (with the kana twins of the digits)
// follow from the bindings; nothing else lists them.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orris/runtime.h"

namespace orris::toolkit {

struct Rect {
    int x0, y0, x1, y1;
};

// What a page routine knows of the frame.
struct PageContext {
    int page = 0;     // the page being shown
    int lastPage = 0;
    // The key that decides what happens next: the key read, or what a click handler puts there (a digit).
    std::string key;
};
// A page routine returns "" for the frame to read the key that ends the page. A page that reads keys itself
// (an animation a key stops, a menu, a loop that edits something) returns the key that ended it instead; the
// frame takes that key as if it had read it, without a prompt.
using PageRoutine = std::function<std::string(const PageContext&)>;

// A page routine, with or without a look at the frame, or one that reads its own keys.
struct Page {
    PageRoutine draw;
    Page(void (*routine)())
        : draw([routine](const PageContext&) {
              routine();
              return std::string();
          }) {}
    Page(void (*routine)(const PageContext&))
        : draw([routine](const PageContext& ctx) {
              routine(ctx);
              return std::string();
          }) {}
    Page(std::string (*routine)()) : draw([routine](const PageContext&) { return routine(); }) {}
};

enum class Action {
    Next,      // the next page; past the last page the lesson starts again at its first
    Previous,  // the page before; before the first, the first page again
    Same,      // the same page, drawn again from the start
    GoTo,      // the page numbered `page`; a page the lesson does not have means its first
    Run,       // replace this lesson by `program`
    End,       // end the lesson
};

// On which pages a key is accepted.
enum class On { EveryPage, AfterFirst, LastPage };

inline constexpr char kEscKey = '\x1b';
inline constexpr char kEnterKey = '\r';
inline constexpr char kSpaceKey = ' ';

// What a key does. `key` is '1'…'4' (its kana twin acts the same), kEnterKey, kSpaceKey or kEscKey.
struct KeyBinding {
    char key;
    On on;
    Action action;
    std::string_view program = {};  // for Action::Run, the name handed to runProgram
    int page = 0;                   // for Action::GoTo
};

// The prompt row: `next` (or `again` on the last page) in black on the prompt box, then in the legend colour
// `beforePrevious`, `previous` (on every page but page 1), `beforeLast` and `last` (on the last page) and
// `afterLast`. Empty legends are not printed.
struct Legends {
    std::string_view next = {};
    std::string_view again = {};
    std::string_view previous = {};
    std::string_view last = {};
    std::string_view beforePrevious = {};
    std::string_view beforeLast = {};
    std::string_view afterLast = {};
};

// How TITLEBAR clears the page before it sets the caption.
enum class TitleBarForm {
    ClearAndCaption,        // clear the screen; set the caption
    ClearBlackAndCaption,   // clear; text colour 0; caption
    BlankRowsFromTop,       // clear; black box over y 0–430; 24 rows of blanks; caption
    BlankRowsBelowCounter,  // black box over the window; blank rows 1–23 (row 0 kept); caption
    CaptionOnly,
};

enum class CaptionAt {
    TitleBar,  // the pages set it through TITLEBAR()
    Start,     // once, before the first page
};

// The next-step prompt that holds an animation until Enter: a white box with the prompt in black at
// (column, 22); after Enter the box goes black again.
enum class AfterStep { Quiet, Beep };
struct NextStepForm {
    Rect box;
    std::string_view prompt;
    int column = 0;
    AfterStep after = AfterStep::Quiet;
};

enum class BoxAfterKey { Keep, Clear };  // clear the prompt box as soon as an accepted key is read

struct Lesson {
    std::string_view caption = {};
    CaptionAt captionAt = CaptionAt::TitleBar;
    TitleBarForm titleBar = TitleBarForm::ClearAndCaption;
    // The pages in order; the first is numbered `firstPage` and the lesson starts there.
    int firstPage = 1;
    std::vector<Page> pages = {};
    std::optional<Rect> promptBox = {};  // none: the legends stand on the black background
    int legendRow = 22;
    Colour legendColour = Colour::LightGrey;
    Legends legends = {};
    std::vector<KeyBinding> keys = {};
    BoxAfterKey boxAfterKey = BoxAfterKey::Keep;
    std::optional<NextStepForm> nextStep = {};  // for NEXTSTEP()
    // Replaces the legends when the lesson draws its own prompt (a row of buttons, say). It may arm a click
    // handler that puts a digit into the context's key; the frame takes it like a key read.
    std::function<void(PageContext&)> prompt = {};

    int lastPage() const { return firstPage + static_cast<int>(pages.size()) - 1; }
};

// The kana twin of a digit key: what the same key gives in kana mode.
std::string_view kanaTwin(char digit);
// True when `key` is the digit (or ESC, Enter, space for kEscKey, kEnterKey, kSpaceKey), or the digit's kana twin.
bool isKey(std::string_view key, char digit);

// Whether a digit listed to waitForKey also takes its kana twin.
enum class KanaTwins { Taken, Refused };

// Which of `keys` the key read stands for, as listed (a digit's kana twin as the digit); "" for none.
std::string_view listedKey(std::string_view key, std::initializer_list<std::string_view> keys,
                           KanaTwins twins = KanaTwins::Taken);
// Waits for one of `keys` and returns it as listed; every other key is read and dropped.
std::string waitForKey(std::initializer_list<std::string_view> keys, KanaTwins twins = KanaTwins::Taken);

// The keys accepted on `page`, digits each with their kana twin, ESC, Enter and space as key::kEsc, key::kEnter
// and key::kSpace.
std::string acceptedKeys(const Lesson& lesson, int page);

// Runs the page loop until ESC ends the program or a key starts another lesson.
[[noreturn]] void runLesson(const Lesson& lesson);

// True when the related lesson `program` is installed. When it is not, a short note says so and waits for the
// learner to confirm it; the screen beneath stays as it was, so the page goes on with its own keys.
bool lessonInstalled(std::string_view program);

// Clears the page in the running lesson's form and sets its caption.
void TITLEBAR();
// The same for a lesson with a loop of its own.
void TITLEBAR(TitleBarForm form, std::string_view caption);

// Shows the running lesson's next-step prompt and returns after Enter; other keys are read and dropped.
void NEXTSTEP();
void NEXTSTEP(const NextStepForm& form);

// The end prompt of a lesson with a loop of its own: waits for Enter or ESC (other keys are read and dropped)
// and clears the screen; Enter returns, for the lesson to go again, ESC ends the program.
void againOrEnd();

}  // namespace orris::toolkit
