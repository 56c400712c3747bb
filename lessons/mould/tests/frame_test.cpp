// The page frame as mould sets it up.
#include <gtest/gtest.h>

#include "mould_keys.h"
#include "orris/frame_rows.h"

namespace {

// mould's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("mould", {1, 4, orris::mould::kFrameKeys, "1ﾇ", "1ﾇﾌ2", "1ﾇﾌ2" + kEsc})

}  // namespace
