// The page frame as triplet sets it up.
#include <gtest/gtest.h>

#include "triplet_keys.h"
#include "orris/frame_rows.h"

namespace {

// triplet's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("triplet", {1, 3, orris::triplet::kFrameKeys, "1ﾇ", "1ﾇﾌ2", "1ﾇ2ﾌ3ｱ" + kEsc})

}  // namespace
