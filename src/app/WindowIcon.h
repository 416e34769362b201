#pragma once
#include <cstddef>

namespace app {

// The 64 px icon of the desktop's icon set (tools/gen_icon.py), built into the program so that the
// window has it wherever the program runs from.
extern const unsigned char kWindowIconPng[];
extern const size_t kWindowIconPngSize;

}  // namespace app
