// The page frame as heavylight sets it up.
#include <gtest/gtest.h>

#include "heavylight_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::MarkedFrame;
using orris::testkit::kEnds;
using orris::testkit::runs;
using orris::testkit::toPage;

const MarkedFrame kHeavylight{"heavylight", " ＤＮＡの半保存的複製       HEAVYLIGHT", 1, 22, '7', true,
    {{1, 10, "保存的複製モデル", {"1", "ﾇ"}, "  次に進む：１　", false},
     {2, 2, "メセルソンとスタールの実験", {"1", "ﾇ", "2", "ﾌ"}, "  次に進む：１　", false},
     {3, 16, "密度勾配遠心分離のバンドの位置", {"1", "ﾇ", "2", "ﾌ", "3", "ｱ", "ESC"},
      "  もう一度：１　  終了：ESC"}},
    {{1, "ﾇ", toPage(2)}, {2, "1", toPage(3)}, {2, "2", runs("TRIPLET")}, {2, "ﾌ", runs("TRIPLET")},
     {3, "1", toPage(1)}, {3, "ﾇ", toPage(1)}, {3, "2", runs("TRIPLET")}, {3, "3", runs("SYNTHFLOW")},
     {3, "ｱ", runs("SYNTHFLOW")}, {3, "ESC", kEnds}}};

ORRIS_MARKED_FRAME_TESTS(kHeavylight)

// heavylight's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("heavylight", {1, 3, orris::heavylight::kFrameKeys, "1ﾇ", "1ﾇﾌ2", "1ﾇﾌ23ｱ" + kEsc})

}  // namespace
