#pragma once
// The page frame most lessons share: draw the current page, show the key legends on the prompt row,
// wait for one of the keys this page accepts, then turn the page, repeat it, start a related lesson or end.
// A lesson supplies its page routines and a FrameConfig; the loop itself lives here once.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orris/runtime.h"

namespace orris::toolkit {

// The frame's state, shared with the page routines as in every frame lesson.
inline int CS = 0;         // current page
inline std::string ALIST;  // keys accepted on the current page
inline std::string ANS;    // the key just read

inline const std::string kEsc = "\x1b";

struct Rect {
    int x0, y0, x1, y1;
};

enum class Action { Next, Previous, Same, Run, End };

// What a key does. `key` is '1'…'4' (its kana twin acts the same) or '\x1b' for ESC.
struct KeyBinding {
    char key;
    Action action;
    std::string_view program = {};  // for Action::Run: the lesson that replaces this one
};

struct Legends {
    std::string_view next;            // on the box (black) while the page is below the last
    std::string_view again;           // on the box on the last page
    std::string_view previous;        // when the page is not page 1
    std::string_view last;            // on the last page
    std::string_view beforePrevious;  // printed on every page just before `previous`
    std::string_view beforeLast;      // printed on the last page just before `last`
    std::string_view afterLast;       // printed on every page after `last`
};

enum class BoxAfterKey { Keep, Clear };  // clear the prompt box as soon as an accepted key is read

struct FrameConfig {
    std::array<std::function<void()>, 5> pages{};  // pages[1]…pages[4]
    int startPage = 1;
    int lastPage = 1;
    std::vector<int> wrapWhen;  // page numbers that wrap…
    int wrapTo = 1;             // …to this page
    std::optional<Rect> promptBox;
    int legendRow = 22;
    Colour legendColour = Colour::LightGrey;
    Legends legends;
    // Accepted keys on the first, middle and last pages (UTF-8; digits with their kana twins; kEsc).
    // A lesson of a single page uses `lastKeys`.
    std::string firstKeys, middleKeys, lastKeys;
    std::vector<KeyBinding> keys;
    BoxAfterKey boxAfterKey = BoxAfterKey::Keep;
    // Replaces the legends when the lesson draws its own (a row of buttons, say).
    std::function<void()> customPrompt;
};

// The kana twin of a digit key: what the same key gives in kana mode.
std::string_view kanaTwin(char digit);
// True when `key` is the digit or its kana twin.
bool isDigitKey(std::string_view key, char digit);

// The keys accepted on page `page`.
std::string acceptedKeys(const FrameConfig& config, int page);

// Runs the page loop until ESC ends the program or a key starts another lesson.
[[noreturn]] void runPageLoop(const FrameConfig& config);

// ---- the caption routine, in the forms the lessons use

enum class TitleBarForm {
    ClearAndCaption,        // clear the screen; set the caption
    ClearBlackAndCaption,   // clear; text colour 0; caption
    BlankRowsFromTop,       // clear; black box over y 0–430; 24 rows of blanks; caption
    BlankRowsBelowCounter,  // black box over the window; blank rows 1–23 (row 0 kept); caption
    CaptionOnly,
};
void TITLEBAR(TitleBarForm form, std::string_view caption);

// ---- the next-step prompt that holds an animation until Enter

struct NextStepForm {
    Rect box;
    std::string_view prompt;
};
void NEXTSTEP(const NextStepForm& form);
// The operon lesson's own form: prompt at column 1 over a wider box, and a beep when it goes.
void NEXTSTEP_LAC();

}  // namespace orris::toolkit
