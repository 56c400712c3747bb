// The page frame as leucocyte sets it up.
#include <gtest/gtest.h>

#include "leucocyte_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::MarkedFrame;
using orris::testkit::kEnds;
using orris::testkit::runs;
using orris::testkit::toPage;

const MarkedFrame kLeucocyte{"leucocyte", " ＤＮＡの発見　　　　Leucocyte", 2, 22, '6', false,
    {{2, 2, "ミーシャー", {"1", "ﾇ", "2", "ﾌ", "ESC"},
      "  形質転換の発見：１　 ＤＮＡの塩基組成：２ 　終了：ESC"}},
    {{2, "1", runs("PNEUMO")}, {2, "ﾇ", runs("PNEUMO")}, {2, "2", runs("PURINE")}, {2, "ﾌ", runs("PURINE")},
     {2, "ESC", kEnds}}};

ORRIS_MARKED_FRAME_TESTS(kLeucocyte)

// leucocyte's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("leucocyte", {2, 1, orris::leucocyte::kFrameKeys, "", "", "1ﾇ2ﾌ" + kEsc})

}  // namespace
