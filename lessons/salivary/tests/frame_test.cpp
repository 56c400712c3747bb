// The page frame as salivary sets it up.
#include <gtest/gtest.h>

#include "salivary_keys.h"
#include "orris/frame_rows.h"

namespace {

// salivary's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("salivary", {1, 2, orris::salivary::kFrameKeys, "1ﾇ", "", "1ﾇ2ﾌｱ3" + kEsc})

}  // namespace
