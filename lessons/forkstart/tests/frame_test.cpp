// The page frame as forkstart sets it up.
#include <gtest/gtest.h>

#include "forkstart_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::MarkedFrame;
using orris::testkit::kEnds;
using orris::testkit::runs;
using orris::testkit::toPage;

const MarkedFrame kForkstart{"forkstart", " ＤＮＡの複製　         　FORKSTART", 1, 22, '7', true,
    {{1, 0, "(1/3)", {"1", "ﾇ"}, " 次に進む:１　", false},
     {2, 0, "(2/3)", {"1", "ﾇ", "2", "ﾌ"}, " 次に進む:１　前に戻る:２　"},
     {3, 0, "(3/3)", {"1", "ﾇ", "2", "ﾌ", "3", "ｱ", "4", "ｳ", "ESC"},
      " もう一度:１　前に戻る:２　この図をもう一度:３　半保存的複製:４  終了:ESC"}},
    {{1, "1", toPage(2)}, {2, "ﾇ", toPage(3)}, {2, "2", toPage(1)}, {2, "ﾌ", toPage(1)}, {3, "1", toPage(1)},
     {3, "2", toPage(2)}, {3, "3", toPage(3)}, {3, "ｱ", toPage(3)}, {3, "4", runs("HEAVYLIGHT")},
     {3, "ｳ", runs("HEAVYLIGHT")}, {3, "ESC", kEnds}}};

ORRIS_MARKED_FRAME_TESTS(kForkstart)

// forkstart's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("forkstart", {1, 3, orris::forkstart::kFrameKeys, "1ﾇ", "1ﾇﾌ2", "1ﾇﾌ23ｱｳ4" + kEsc})

}  // namespace
