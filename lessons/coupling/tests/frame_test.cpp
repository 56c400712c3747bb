// The page frame as coupling sets it up.
#include <gtest/gtest.h>

#include "coupling_keys.h"
#include "orris/frame_rows.h"

namespace {

// coupling's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("coupling", {1, 4, orris::coupling::kFrameKeys, "1ﾇﾌ2", "1ﾇﾌ2ｱ3", "1ﾇﾌ23ｱ" + kEsc})

}  // namespace
