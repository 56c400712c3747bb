// The keys each page of a lesson accepts follow from its key bindings alone, digits with their kana twins; each
// lesson checks its own bindings, the rows here check the ways bindings combine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orris/frame.h"
#include "orris/frame_rows.h"
#include "orris/inprocess.h"

namespace orris::toolkit {
namespace {

using testing::expectPagesTakeTheirKeys;
using testing::FrameRow;
using testing::kEnter;
using testing::kEsc;
using testing::kSpace;

// Made-up lessons, one for each way bindings combine: each lesson checks its own bindings the same way.
const std::vector<FrameRow>& rows() {
    using enum On;
    using enum Action;
    static const std::vector<FrameRow> kRows = {
        // Turning pages, a page shown again and another program, all on the last page.
        {1, 3, {{'1', EveryPage, Next}, {'2', AfterFirst, Previous}, {'3', LastPage, Same},
                {'4', LastPage, Run, "OTHER"}, {kEscKey, LastPage, End}},
         "1ﾇ", "1ﾇﾌ2", "1ﾇﾌ23ｱｳ4" + kEsc},
        // A program from every page after the first; ESC on the first page too.
        {1, 4, {{'1', EveryPage, Next}, {'2', AfterFirst, Run, "OTHER"}, {'3', LastPage, Previous},
                {kEscKey, EveryPage, End}},
         "1ﾇ" + kEsc, "1ﾇﾌ2" + kEsc, "1ﾇﾌ23ｱ" + kEsc},
        // One page numbered from 3: every binding holds on it, "2" wraps to itself.
        {3, 1, {{'1', EveryPage, Same}, {'2', EveryPage, Previous}, {'3', AfterFirst, Run, "OTHER"},
                {kEscKey, EveryPage, End}},
         "", "", "1ﾇ2ﾌ" + kEsc},
        // Two pages: the last is also the one after the first.
        {1, 2, {{'1', EveryPage, Next}, {'2', LastPage, Previous}, {'3', AfterFirst, Run, "OTHER"}},
         "1ﾇ", "", "1ﾇﾌ23ｱ"},
        // Enter and space, which have no kana twins, and a page to go to.
        {1, 3, {{kSpaceKey, LastPage, GoTo, {}, 1}, {kEnterKey, EveryPage, Next}, {kEscKey, AfterFirst, Previous}},
         kEnter, kEnter + kEsc, kSpace + kEnter + kEsc},
    };
    return kRows;
}

TEST(Frame, EveryPageAcceptsTheKeysItsBindingsGive) {
    for (std::size_t i = 0; i < rows().size(); ++i) expectPagesTakeTheirKeys(rows()[i], "row " + std::to_string(i));
}

TEST(Frame, DigitsComeWithTheirKanaTwins) {
    struct Case {
        const char* key;
        char digit;
        bool same;
    };
    for (Case c : {Case{"1", '1', true}, Case{"ﾇ", '1', true}, Case{"ﾌ", '2', true}, Case{"ｱ", '3', true},
                   Case{"ｳ", '4', true}, Case{"ｳ", '3', false}, Case{"\x1b", kEscKey, true}, Case{"", '1', false},
                   Case{"11", '1', false}, Case{"ﾇ", kEscKey, false}}) {
        EXPECT_EQ(isKey(c.key, c.digit), c.same) << c.key << " " << c.digit;
    }
}

TEST(Frame, AWaitTakesOnlyItsKeysAndGivesThemBackAsListed) {
    struct Case {
        std::string key;
        KanaTwins twins;
        std::string_view listed;  // "" when the key is dropped
    };
    for (const Case& c : {Case{"1", KanaTwins::Taken, "1"}, Case{"ﾇ", KanaTwins::Taken, "1"},
                          Case{"ﾌ", KanaTwins::Taken, "2"}, Case{"ｱ", KanaTwins::Taken, ""},
                          Case{"ﾇ", KanaTwins::Refused, ""}, Case{"2", KanaTwins::Refused, "2"},
                          Case{kEsc, KanaTwins::Taken, kEsc}, Case{kEnter, KanaTwins::Refused, kEnter},
                          Case{" ", KanaTwins::Taken, ""}, Case{"", KanaTwins::Taken, ""}, Case{"12", KanaTwins::Taken, ""}}) {
        EXPECT_EQ(listedKey(c.key, {"1", "2", key::kEsc, key::kEnter}, c.twins), c.listed) << c.key;
    }
}

// Pages that read their own keys: page N marks the screen, notes whether the frame printed a prompt after the
// page before, and hands back the next key of the walk; once the walk is done it returns "", and the frame's
// own read (no script in the test's runtime) ends the run.
struct Walk {
    const InProcessRuntime* rt = nullptr;
    std::vector<std::string> keys;
    std::size_t next = 0;
    std::vector<int> visits;
    bool promptBetween = false;
};
Walk gWalk;

template <int N>
std::string walkPage() {
    gWalk.visits.push_back(N);
    gWalk.promptBetween |= !gWalk.rt->screen().text.rowText(22).empty();
    pset({N, 0}, Colour::White);
    return gWalk.next < gWalk.keys.size() ? gWalk.keys[gWalk.next++] : "";
}

TEST(Frame, APageThatReadsItsOwnKeysIsTurnedByTheKeyItEndsOn) {
    using enum On;
    using enum Action;
    Lesson lesson;
    lesson.pages = {walkPage<1>, walkPage<2>, walkPage<3>, walkPage<4>};
    lesson.legends = {.next = "NEXT", .again = "AGAIN"};
    lesson.keys = {{kSpaceKey, LastPage, GoTo, {}, 2}, {kEscKey, LastPage, End}, {kEnterKey, EveryPage, Next},
                   {'1', EveryPage, Same}, {'2', EveryPage, GoTo, {}, 9}, {kEscKey, AfterFirst, Previous}};
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::vector<int> visits;
        std::string prompt;  // on row 22 when the run ends
        bool ended;          // by ESC on the last page: the screen cleared
    };
    const Case cases[] = {
        {"Enter turns, space on the last page goes to page 2, ESC goes back; ESC where nothing takes it is dropped",
         {kEnter, kEnter, kEnter, kSpace, kEsc, kEsc}, {1, 2, 3, 4, 2, 1}, "", false},
        {"1 shows the page again, a page the lesson lacks means the first, a page that returns no key is prompted",
         {kEnter, "1", "2", kEnter}, {1, 2, 2, 1, 2}, "NEXT", false},
        {"Enter past the last page starts again", {kEnter, kEnter, kEnter, kEnter}, {1, 2, 3, 4, 1}, "NEXT", false},
        {"ESC on the last page ends", {kEnter, kEnter, kEnter, kEsc}, {1, 2, 3, 4}, "", true},
    };
    for (const Case& c : cases) {
        InProcessRuntime rt;
        gWalk = {};
        gWalk.rt = &rt;
        gWalk.keys = c.keys;
        EXPECT_THROW(runLesson(lesson), ProgramExit) << c.what;
        EXPECT_EQ(gWalk.visits, c.visits) << c.what;
        EXPECT_EQ(gWalk.next, c.keys.size()) << c.what;
        EXPECT_FALSE(gWalk.promptBetween) << c.what << ": no prompt after a page that read its own key";
        EXPECT_EQ(rt.screen().text.rowText(22), c.prompt) << c.what;
        EXPECT_EQ(rt.pixel(1, 0), c.ended ? 0 : 15) << c.what;
    }
}

}  // namespace
}  // namespace orris::toolkit
