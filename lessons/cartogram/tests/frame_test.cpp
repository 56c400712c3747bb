// The page frame as cartogram sets it up.
#include <gtest/gtest.h>

#include "cartogram_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::ChainFrame;

const ChainFrame kCartogram{"cartogram", 2, " 染色体地図の作成　　　  CARTOGRAM",
    "", "1", "123E", "2 ﾌ 3 ｱ ESC ENTER", false, true, '6', 1,
    true, {{"3", "CROSSFREQ"}, {"ｱ", "CROSSFREQ"}}};

ORRIS_CHAIN_FRAME_TESTS(kCartogram)

// cartogram's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("cartogram", {1, 2, orris::cartogram::kFrameKeys, "1ﾇ", "", "1ﾇ2ﾌ3ｱ" + kEsc})

}  // namespace
