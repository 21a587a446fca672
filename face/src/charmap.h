#pragma once

// The characters of a face with their glyphs, from its character map.

#include <utility>
#include <vector>

#include "sfnt.h"

namespace tarnwell::face::detail {

// Character and glyph index, in ascending order of character from U+0020,
// each character once. Read from the Unicode subtable (format 4) of the cmap,
// glyphs checked against maxp's glyph count; empty without either table.
// At most 65,536 characters are looked at however the segments overlap.
[[nodiscard]] std::vector<std::pair<char32_t, unsigned>> characterMap(const Bytes &file);

} // namespace tarnwell::face::detail
