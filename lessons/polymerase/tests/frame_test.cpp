// The page frame as polymerase sets it up.
#include <gtest/gtest.h>

#include "polymerase_keys.h"
#include "orris/frame_rows.h"

namespace {

// polymerase's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("polymerase", {4, 1, orris::polymerase::kFrameKeys, "", "", "1ﾇﾌ23ｱ" + kEsc})

}  // namespace
