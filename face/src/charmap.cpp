// The format-4 character map of a face, read with every count bounded.
#include "charmap.h"

#include <algorithm>
#include <cstddef>

namespace tarnwell::face::detail {
namespace {

// The Unicode format-4 subtable of the cmap; empty when there is none.
Bytes unicodeSubtable(const Bytes &cmap)
{
    for (std::size_t k = 0, n = cmap.u16(2); k < n && cmap.holds(4 + 8 * k, 8); ++k) {
        const std::size_t record = 4 + 8 * k;
        const unsigned platform = cmap.u16(record);
        const unsigned encoding = cmap.u16(record + 2);
        const Bytes sub = cmap.part(cmap.u32(record + 4));
        if (((platform == 3 && encoding == 1) || platform == 0) && sub.u16(0) == 4) {
            // The subtable's own length, as far as the cmap holds it.
            return sub.part(0, sub.u16(2));
        }
    }
    return {};
}

} // namespace

std::vector<std::pair<char32_t, unsigned>> characterMap(const Bytes &file)
{
    std::vector<std::pair<char32_t, unsigned>> chars;
    const Bytes cmap = table(file, "cmap");
    const Bytes maxp = table(file, "maxp");
    const Bytes sub = unicodeSubtable(cmap);
    if (sub.empty() || maxp.empty()) {
        return chars;
    }
    const unsigned glyphCount = maxp.u16(4);
    const std::size_t segments = sub.u16(6) / 2;
    const std::size_t ends = 14;
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t offsets = deltas + 2 * segments;
    if (!sub.holds(offsets, 2 * segments)) {
        return chars; // the four arrays do not fit the subtable
    }
    // Segments come sorted and apart. Each one is read only above the last
    // character of the ones before it: in a file that breaks the rule a
    // character keeps its first segment, and no character is looked at twice.
    unsigned next = 0x20;
    for (std::size_t s = 0; s < segments && next <= 0xFFFF; ++s) {
        const unsigned start = sub.u16(starts + 2 * s);
        const unsigned last = sub.u16(ends + 2 * s);
        const unsigned delta = sub.u16(deltas + 2 * s);
        const unsigned offset = sub.u16(offsets + 2 * s);
        for (unsigned c = std::max(start, next); c <= last; ++c) {
            unsigned glyph = 0;
            if (offset == 0) {
                glyph = (c + delta) & 0xFFFFU;
            } else if (const unsigned g = sub.u16(offsets + 2 * s + offset + 2 * (c - start));
                       g != 0) {
                glyph = (g + delta) & 0xFFFFU;
            }
            // Glyph 0 is the missing glyph; a character mapped to it, or
            // beyond the glyph count, is not in the face.
            if (glyph != 0 && glyph < glyphCount && (c < 0xD800 || c > 0xDFFF)) {
                chars.emplace_back(c, glyph);
            }
        }
        next = std::max(next, last + 1);
    }
    return chars;
}

} // namespace tarnwell::face::detail
