// The code page 437 codec is common/cp437.h; the renderer names its glyph table and UTF-8
// encoder in this program's namespace.
#pragma once

#include "common/cp437.h"

namespace changes {

using common::AppendUtf8;
using common::Cp437Glyph;

}  // namespace changes
