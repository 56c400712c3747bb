// The page frame as blender sets it up.
#include <gtest/gtest.h>

#include "blender_keys.h"
#include "orris/frame_rows.h"

namespace {

// blender's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("blender", {1, 2, orris::blender::kFrameKeys, "1ﾇ", "", "1ﾇﾌ23ｱ" + kEsc})

}  // namespace
