#include "orris/frame.h"

#include <algorithm>

namespace orris::toolkit {

std::string_view kanaTwin(char digit) {
    switch (digit) {
        case '1': return "ﾇ";
        case '2': return "ﾌ";
        case '3': return "ｱ";
        case '4': return "ｳ";
        default: return {};
    }
}

bool isDigitKey(std::string_view key, char digit) {
    return (key.size() == 1 && key[0] == digit) || (!kanaTwin(digit).empty() && key == kanaTwin(digit));
}

std::string acceptedKeys(const FrameConfig& config, int page) {
    const bool onePage = config.startPage == config.lastPage;
    if (onePage || page == config.lastPage) return config.lastKeys;
    if (page == 1) return config.firstKeys;
    return config.middleKeys;
}

namespace {

// Whether one key (a whole character) is in a list of accepted keys.
bool accepts(std::string_view list, std::string_view key) {
    if (key.empty()) return false;
    for (char32_t cp : decodeUtf8(list))
        if (encodeUtf8(cp) == key) return true;
    return false;
}

void box(const Rect& r, Colour c) {
    line({static_cast<double>(r.x0), static_cast<double>(r.y0)}, {static_cast<double>(r.x1), static_cast<double>(r.y1)},
         c, Shape::FilledBox);
}

void printIfAny(std::string_view text) {
    if (!text.empty()) print(text, LineEnd::Stay);
}

void showLegends(const FrameConfig& c) {
    const bool onLast = CS == c.lastPage;
    const Legends& l = c.legends;
    if (c.promptBox) {
        box(*c.promptBox, Colour::White);
        color(Colour::Black);
    } else {
        color(c.legendColour);
    }
    locate(0, c.legendRow);
    printIfAny(onLast ? l.again : l.next);
    color(c.legendColour);
    printIfAny(l.beforePrevious);
    if (CS != 1) printIfAny(l.previous);
    if (onLast) {
        printIfAny(l.beforeLast);
        printIfAny(l.last);
    }
    printIfAny(l.afterLast);
}

}  // namespace

void runPageLoop(const FrameConfig& c) {
    CS = c.startPage;
    for (;;) {
        if (CS >= 1 && CS <= 4 && c.pages[static_cast<std::size_t>(CS)]) c.pages[static_cast<std::size_t>(CS)]();
        if (c.customPrompt) c.customPrompt();
        else showLegends(c);
        ALIST = acceptedKeys(c, CS);
        // The learner's key: anything not accepted here is read and dropped.
        do {
            ANS = inkey();
        } while (!accepts(ALIST, ANS));
        if (c.boxAfterKey == BoxAfterKey::Clear && c.promptBox) box(*c.promptBox, Colour::Black);
        for (char k : {'1', '2', '3', '4', '\x1b'}) {
            const bool hit = k == '\x1b' ? ANS == kEsc : isDigitKey(ANS, k);
            if (!hit) continue;
            const auto binding = std::find_if(c.keys.begin(), c.keys.end(), [&](const KeyBinding& b) { return b.key == k; });
            if (binding == c.keys.end()) break;
            switch (binding->action) {
                case Action::Next: ++CS; break;
                case Action::Previous: --CS; break;
                case Action::Same: break;
                case Action::Run:
                    cls();
                    runProgram(binding->program);
                case Action::End:
                    cls();
                    endProgram();
            }
            break;
        }
        if (std::find(c.wrapWhen.begin(), c.wrapWhen.end(), CS) != c.wrapWhen.end()) CS = c.wrapTo;
    }
}

void TITLEBAR(TitleBarForm form, std::string_view caption) {
    static const std::string kForty(40, ' ');
    static const std::string kEighty(80, ' ');
    switch (form) {
        case TitleBarForm::ClearAndCaption: cls(); break;
        case TitleBarForm::ClearBlackAndCaption:
            cls();
            color(Colour::Black);
            break;
        case TitleBarForm::BlankRowsFromTop:
            cls();
            line({0, 0}, {639, 430}, Colour::Black, Shape::FilledBox);
            locate(0, 0);
            for (int r = 0; r < 24; ++r) {
                print(kForty, LineEnd::Stay);
                print(kForty, LineEnd::Stay);
            }
            break;
        case TitleBarForm::BlankRowsBelowCounter:
            line({0, 0}, {639, 479}, Colour::Black, Shape::FilledBox);
            for (int r = 1; r <= 23; ++r) {
                locate(0, r);
                print(kEighty, LineEnd::Stay);
            }
            break;
        case TitleBarForm::CaptionOnly: break;
    }
    setCaption(caption);
}

namespace {

void waitForEnter() {
    while (inkey() != key::kEnter) {
    }
}

}  // namespace

void NEXTSTEP(const NextStepForm& form) {
    box(form.box, Colour::White);
    color(Colour::Black);
    locate(0, 22);
    print(form.prompt, LineEnd::Stay);
    waitForEnter();
    box(form.box, Colour::Black);
    color(Colour::LightGrey);
}

void NEXTSTEP_LAC() {
    constexpr Rect kBox{10, 393, 230, 412};
    color(Colour::Black);
    locate(1, 22);
    box(kBox, Colour::White);
    print("  Enter キーで次へ進みます ", LineEnd::Stay);
    waitForEnter();
    box(kBox, Colour::Black);
    beep();
    color(Colour::LightGrey);
}

}  // namespace orris::toolkit
