// The page frame as locus sets it up.
#include <gtest/gtest.h>

#include "locus_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::ChainFrame;

const ChainFrame kLocus{"locus", 2, "  遺伝子の存在場所（遺伝子と染色体）   LOCUS",
    "key ENTER\nkey ENTER\n", "1E", "1234E",
    "2 ﾌ 3 ｱ 4 ｳ ENTER", true, true, '7', 1, true,
    {{"3", "TETHERED"}, {"ｱ", "TETHERED"}, {"4", "LEUCOCYTE"}, {"ｳ", "LEUCOCYTE"}}};

ORRIS_CHAIN_FRAME_TESTS(kLocus)

// locus's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("locus", {1, 2, orris::locus::kFrameKeys, "1ﾇ" + kEsc, "", "1ﾇﾌ2ｱ34ｳ" + kEsc})

}  // namespace
