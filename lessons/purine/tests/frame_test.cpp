// The page frame as purine sets it up.
#include <gtest/gtest.h>

#include "purine_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::MarkedFrame;
using orris::testkit::kEnds;
using orris::testkit::runs;
using orris::testkit::toPage;

const MarkedFrame kPurine{"purine", " ＤＮＡの塩基組成　　　　PURINE", 1, 23, '6', true,
    {{1, 0, "(1/2)", {"1", "ﾇ"}, "  次に進む：１　", false},
     {2, 0, "(2/2)", {"1", "ﾇ", "2", "ﾌ", "3", "ｱ", "ESC"},
      "  もう一度：１　  一つ前に戻る：２　 二重らせんモデル：３　終了：ESC"}},
    {{1, "1", toPage(2)}, {1, "ﾇ", toPage(2)}, {2, "1", toPage(1)}, {2, "2", toPage(1)}, {2, "ﾌ", toPage(1)},
     {2, "3", runs("HELIX")}, {2, "ｱ", runs("HELIX")}, {2, "ESC", kEnds}}};

ORRIS_MARKED_FRAME_TESTS(kPurine)

// purine's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("purine", {1, 2, orris::purine::kFrameKeys, "1ﾇ", "", "1ﾇ2ﾌｱ3" + kEsc})

}  // namespace
