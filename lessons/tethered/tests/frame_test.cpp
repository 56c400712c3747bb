// The page frame as tethered sets it up.
#include <gtest/gtest.h>

#include "tethered_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::ChainFrame;

const ChainFrame kTethered{"tethered", 3, " 連鎖とくみかえ　　　  TETHERED",
    "", "1", "123E", "2 ﾌ 3 ｱ ESC ENTER", false, true, '6', 2,
    true, {{"3", "CROSSFREQ"}, {"ｱ", "CROSSFREQ"}}};

ORRIS_CHAIN_FRAME_TESTS(kTethered)

// tethered's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("tethered", {1, 3, orris::tethered::kFrameKeys, "1ﾇ", "1ﾇﾌ2", "1ﾇ2ﾌ3ｱ" + kEsc})

}  // namespace
