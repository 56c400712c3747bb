// The page frame as extract sets it up.
#include <gtest/gtest.h>

#include "extract_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::TurnedFrame;

const TurnedFrame kExtract{"extract", 2, " 遺伝子の実体の解明(アベリーの実験) EXTRACT", "1234E",
    {{"3", "PNEUMO"}, {"ｱ", "PNEUMO"}, {"4", "BLENDER"}, {"ｳ", "BLENDER"}}};

ORRIS_TURNED_FRAME_TESTS(kExtract)

// extract's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("extract", {1, 2, orris::extract::kFrameKeys, "1ﾇ", "", "1ﾇﾌ23ｱ4ｳ" + kEsc})

}  // namespace
