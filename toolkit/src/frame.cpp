#include "orris/frame.h"

#include <algorithm>
#include <iostream>

namespace orris::toolkit {

namespace {

// The lesson runLesson is running, for TITLEBAR() and NEXTSTEP().
const Lesson* gLesson = nullptr;

constexpr char kBindable[] = {'1', '2', '3', '4', kEnterKey, kSpaceKey, kEscKey};

bool acceptedOn(const KeyBinding& b, const Lesson& lesson, int page) {
    switch (b.on) {
        case On::EveryPage: return true;
        case On::AfterFirst: return page != lesson.firstPage;
        case On::LastPage: return page == lesson.lastPage();
    }
    return false;
}

const KeyBinding* bindingFor(const Lesson& lesson, int page, std::string_view key) {
    for (const KeyBinding& b : lesson.keys)
        if (isKey(key, b.key) && acceptedOn(b, lesson, page)) return &b;
    return nullptr;
}

void printIfAny(std::string_view text) {
    if (!text.empty()) print(text, LineEnd::Stay);
}

void showLegends(const Lesson& lesson, int page) {
    const bool onLast = page == lesson.lastPage();
    const Legends& l = lesson.legends;
    if (lesson.promptBox) {
        const Rect& b = *lesson.promptBox;
        fillBox({b.x0, b.y0}, {b.x1, b.y1}, Colour::White);
        color(Colour::Black);
    } else {
        color(lesson.legendColour);
    }
    locate(0, lesson.legendRow);
    printIfAny(onLast ? l.again : l.next);
    color(lesson.legendColour);
    printIfAny(l.beforePrevious);
    if (page != 1) printIfAny(l.previous);
    if (onLast) {
        printIfAny(l.beforeLast);
        printIfAny(l.last);
    }
    printIfAny(l.afterLast);
}

}  // namespace

std::string_view kanaTwin(char digit) {
    switch (digit) {
        case '1': return "ﾇ";
        case '2': return "ﾌ";
        case '3': return "ｱ";
        case '4': return "ｳ";
        default: return {};
    }
}

bool isKey(std::string_view key, char digit) {
    return (key.size() == 1 && key[0] == digit) || (!kanaTwin(digit).empty() && key == kanaTwin(digit));
}

std::string_view listedKey(std::string_view key, std::initializer_list<std::string_view> keys, KanaTwins twins) {
    if (key.empty()) return {};
    for (std::string_view listed : keys) {
        if (key == listed) return listed;
        if (twins == KanaTwins::Taken && listed.size() == 1 && isKey(key, listed[0])) return listed;
    }
    return {};
}

std::string waitForKey(std::initializer_list<std::string_view> keys, KanaTwins twins) {
    for (;;) {
        const std::string_view listed = listedKey(inkey(), keys, twins);
        if (!listed.empty()) return std::string(listed);
    }
}

std::string acceptedKeys(const Lesson& lesson, int page) {
    std::string keys;
    for (char k : kBindable) {
        const bool taken = std::any_of(lesson.keys.begin(), lesson.keys.end(),
                                       [&](const KeyBinding& b) { return b.key == k && acceptedOn(b, lesson, page); });
        if (taken) keys += std::string(1, k) + std::string(kanaTwin(k));
    }
    return keys;
}

void runLesson(const Lesson& lesson) {
    gLesson = &lesson;
    if (lesson.captionAt == CaptionAt::Start) setCaption(lesson.caption);
    PageContext ctx{lesson.firstPage, lesson.lastPage(), {}};
    for (;;) {
        std::string ended = lesson.pages.at(static_cast<std::size_t>(ctx.page - lesson.firstPage)).draw(ctx);
        if (ended.empty() && lesson.prompt) lesson.prompt(ctx);
        else if (ended.empty()) showLegends(lesson, ctx.page);
        // The learner's key, unless the page has read it: anything not accepted here is read and dropped. A
        // click handler may put a digit into ctx.key while a read goes on; it stands, whatever the read returns.
        const KeyBinding* binding = nullptr;
        ctx.key = std::move(ended);
        while (!binding) {
            if (ctx.key.empty()) {
                std::string k = inkey();
                if (ctx.key.empty()) ctx.key = std::move(k);
            }
            binding = bindingFor(lesson, ctx.page, ctx.key);
            // A related lesson the package lacks leaves the learner on this page, its keys still taken.
            if (binding && binding->action == Action::Run && !lessonInstalled(binding->program)) binding = nullptr;
            if (!binding) ctx.key.clear();
        }
        if (lesson.boxAfterKey == BoxAfterKey::Clear && lesson.promptBox) {
            const Rect& b = *lesson.promptBox;
            fillBox({b.x0, b.y0}, {b.x1, b.y1}, Colour::Black);
        }
        switch (binding->action) {
            case Action::Next: ++ctx.page; break;
            case Action::Previous: --ctx.page; break;
            case Action::Same: break;
            case Action::GoTo: ctx.page = binding->page; break;
            case Action::Run:
                cls();
                runProgram(binding->program);
            case Action::End:
                cls();
                endProgram();
        }
        if (ctx.page < lesson.firstPage || ctx.page > lesson.lastPage()) ctx.page = lesson.firstPage;
    }
}

bool lessonInstalled(std::string_view program) {
    if (programInstalled(program)) return true;
    std::cerr << programName() << ": " << program << " is not installed; the page stays\n";
    messageBox("お知らせ", withValues(tr("「%1」は、このパッケージには入っていません。"), {program}), Buttons::Ok);
    return false;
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
            fillBox({0, 0}, {639, 430}, Colour::Black);
            locate(0, 0);
            for (int r = 0; r < 24; ++r) {
                print(kForty, LineEnd::Stay);
                print(kForty, LineEnd::Stay);
            }
            break;
        case TitleBarForm::BlankRowsBelowCounter:
            fillBox({0, 0}, {639, 479}, Colour::Black);
            for (int r = 1; r <= 23; ++r) {
                locate(0, r);
                print(kEighty, LineEnd::Stay);
            }
            break;
        case TitleBarForm::CaptionOnly: break;
    }
    setCaption(caption);
}

void TITLEBAR() {
    if (!gLesson) throw RuntimeError(error::kIllegalCall, "TITLEBAR outside a lesson's page loop");
    TITLEBAR(gLesson->titleBar, gLesson->caption);
}

void NEXTSTEP(const NextStepForm& form) {
    const Rect& b = form.box;
    fillBox({b.x0, b.y0}, {b.x1, b.y1}, Colour::White);
    color(Colour::Black);
    locate(form.column, 22);
    print(form.prompt, LineEnd::Stay);
    waitForKey({key::kEnter});
    fillBox({b.x0, b.y0}, {b.x1, b.y1}, Colour::Black);
    if (form.after == AfterStep::Beep) beep();
    color(Colour::LightGrey);
}

void againOrEnd() {
    const std::string k = waitForKey({key::kEnter, key::kEsc});
    cls();
    if (k == key::kEsc) endProgram();
}

void NEXTSTEP() {
    if (!gLesson || !gLesson->nextStep) throw RuntimeError(error::kIllegalCall, "NEXTSTEP without a next-step form");
    NEXTSTEP(*gLesson->nextStep);
}

}  // namespace orris::toolkit
