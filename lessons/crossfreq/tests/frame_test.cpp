// The page frame as crossfreq sets it up.
#include <gtest/gtest.h>

#include "crossfreq_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::ChainFrame;

// One page without a prompt box; "2" shows it again, "3" asks for a program the package only names.
const ChainFrame kCrossfreq{"crossfreq", 1, " くみかえ率の意味　　　  CROSSFREQ",
    "", "1E", "1E", "4 ｳ ENTER", true, false, '7', 1, false,
    {{"1", "CARTOGRAM"}, {"ﾇ", "CARTOGRAM"}, {"3", "CHIASMA"}, {"ｱ", "CHIASMA"}}};

ORRIS_CHAIN_FRAME_TESTS(kCrossfreq)

// crossfreq's key bindings, page by page: the keys each page takes, digits with their kana twins.
// "2" shows the one page again by way of the wrap.
ORRIS_FRAME_KEYS_TEST("crossfreq", {1, 1, orris::crossfreq::kFrameKeys, "", "", "1ﾇ2ﾌ3ｱ" + kEsc})

}  // namespace
