// The page frame as infoflow sets it up.
#include <gtest/gtest.h>

#include "infoflow_keys.h"
#include "orris/frame_rows.h"

namespace {

// infoflow's key bindings, page by page: the keys each page takes, digits with their kana twins.
ORRIS_FRAME_KEYS_TEST("infoflow", {2, 1, orris::infoflow::kFrameKeys, "", "", "1ﾇ2ﾌ" + kEsc})

}  // namespace
