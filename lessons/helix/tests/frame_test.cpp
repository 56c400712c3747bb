// The page frame as helix sets it up.
#include <gtest/gtest.h>

#include "helix_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::MarkedFrame;
using orris::testkit::kEnds;
using orris::testkit::runs;
using orris::testkit::toPage;

const MarkedFrame kHelix{"helix", "  ワトソン・クリックの二重らせんモデル  HELIX", 2, 22, '6', false,
    {{2, 2, "1953年", {"1", "ﾇ", "ESC"}, "  ＤＮＡの複製：１　 　終了：ESC"}},
    {{2, "1", runs("FORKSTART")}, {2, "ﾇ", runs("FORKSTART")}, {2, "ESC", kEnds}}};

ORRIS_MARKED_FRAME_TESTS(kHelix)

// helix's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("helix", {2, 1, orris::helix::kFrameKeys, "", "", "1ﾇ" + kEsc})

}  // namespace
