// The page frame as pneumo sets it up.
#include <gtest/gtest.h>

#include "pneumo_keys.h"
#include "orris/frame_rows.h"
#include "orris/frame_walks.h"

namespace {

using orris::testkit::TurnedFrame;

const TurnedFrame kPneumo{"pneumo", 4, " 形質転換の発見（グリフィスの実験）　PNEUMO",
    "123E", {{"3", "EXTRACT"}, {"ｱ", "EXTRACT"}}};

ORRIS_TURNED_FRAME_TESTS(kPneumo)

// pneumo's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("pneumo", {1, 4, orris::pneumo::kFrameKeys, "1ﾇ", "1ﾇﾌ2", "1ﾇﾌ23ｱ" + kEsc})

}  // namespace
