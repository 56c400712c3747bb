#pragma once
// The keys each page of a lesson accepts follow from its key bindings alone: a lesson's tests hand its own
// bindings here, and the toolkit's tests rows of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "orris/frame.h"
#include "orris/text.h"

namespace orris::toolkit::testing {

// ESC, Enter and space in a row's lists of accepted keys.
inline const std::string kEsc = key::kEsc, kEnter = key::kEnter, kSpace = key::kSpace;

// A lesson's pages, by number only, and its bindings.
struct FrameRow {
    int firstPage, pages;
    std::vector<KeyBinding> keys;
    // Keys accepted on the first, every middle and the last page ("" where the lesson has no such page), in
    // any order; ESC is "\x1b".
    std::string first, middle, last;
};

// A list of keys as a sorted list of whole characters: the order they are listed in means nothing.
inline std::vector<std::string> keySet(const std::string& keys) {
    std::vector<std::string> out;
    for (char32_t cp : decodeUtf8(keys)) out.push_back(encodeUtf8(cp));
    std::sort(out.begin(), out.end());
    return out;
}

inline void noPage() {}

inline Lesson lessonOf(const FrameRow& r) {
    Lesson l;
    l.firstPage = r.firstPage;
    l.pages.assign(static_cast<std::size_t>(r.pages), Page(noPage));
    l.keys = r.keys;
    return l;
}

inline void expectPagesTakeTheirKeys(const FrameRow& r, std::string_view what) {
    const Lesson l = lessonOf(r);
    const int last = l.lastPage();
    if (!r.first.empty()) {
        EXPECT_EQ(keySet(acceptedKeys(l, r.firstPage)), keySet(r.first)) << what;
    }
    for (int page = r.firstPage + 1; page < last; ++page)
        EXPECT_EQ(keySet(acceptedKeys(l, page)), keySet(r.middle)) << what << " page " << page;
    EXPECT_EQ(keySet(acceptedKeys(l, last)), keySet(r.last)) << what;
}

}  // namespace orris::toolkit::testing

// A lesson's bindings checked page by page: one line in its tests/frame_test.cpp, the program's name and its
// FrameRow, whose key lists may name kEsc, kEnter and kSpace.
#define ORRIS_FRAME_KEYS_TEST(program, ...)                                     \
    TEST(FrameKeys, EveryPageAcceptsTheKeysItsBindingsGive) {                   \
        using namespace orris::toolkit::testing;                                \
        expectPagesTakeTheirKeys(__VA_ARGS__, program);                         \
    }
