#pragma once
// The keys a screen asks for, read from its legends ("次に進む：１", "ESCｷｰで終了", "↓↑キーで選択"), so that
// a device without a keyboard can offer exactly those on the screen.
#include <string>

#include "orris/screen.h"

namespace orris::web {

// The keys named on `text`, space-separated, in a fixed order: digits 1–9, Up Down Left Right, Enter, Space,
// Tab, Del, Esc, F1–F10. Where no legend names a key: "Enter Space Esc", the keys that go on from most screens.
std::string screenKeys(const TextPlane& text);

}  // namespace orris::web
