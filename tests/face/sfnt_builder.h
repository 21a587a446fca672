#pragma once

// A face file taken apart into what the bold strike is made from (character
// map, glyph count, one-bit strikes with their pixels unpacked) and put back
// together with the index and image formats a test asks for, so that each
// format is tried on the installed face's own glyphs.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarnwell::test {

using Bytes = std::vector<std::byte>;

// The installed face file, or nothing when it is not installed.
Bytes installedFace();

// One glyph of a strike, its pixels one bool each, row after row.
struct BitmapGlyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<bool> ink;
    bool hasImage = true; // false: an index entry that points at no image

    [[nodiscard]] bool operator==(const BitmapGlyph &) const = default;
};

struct BitmapSize {
    int ppem = 0;  // the strike's line of pixels per em, down
    int ppemX = 0; // across, where it differs
    int ascent = 0;
    int descent = 0; // below the baseline, positive
    int bitDepth = 1;
    std::map<unsigned, BitmapGlyph> glyphs; // by glyph index
};

// One record of the cmap and the subtable it points to.
struct CmapRecord {
    unsigned platform;
    unsigned encoding;
    Bytes subtable;
};

// How the strikes are written: every range of glyphs in one index format
// (1: 32-bit offsets, 2: one image size for all, 3: 16-bit offsets) and one
// image format (1, 2, 6, 7; 5 goes with index format 2).
struct Layout {
    unsigned indexFormat = 1;
    unsigned imageFormat = 2;
};

struct FaceParts {
    std::map<std::string, Bytes> tables;    // the others, kept as they are
    std::map<char32_t, unsigned> chars;     // the Unicode map
    std::vector<CmapRecord> cmap;           // empty: one (3, 1) record of `chars`
    unsigned glyphCount = 0;                // maxp's
    std::vector<BitmapSize> sizes;          // in the order the file lists them
    std::set<std::string> omitted;          // tables the file goes without
    std::map<std::string, std::size_t> cut; // bytes cut off a table's end

    [[nodiscard]] Bytes build(Layout layout = {}) const;
};

// The parts of a face whose strikes use the formats the installed face
// uses (index 1 and 2, image 2 and 5).
FaceParts takeApart(const Bytes &face);

// A format-4 character map subtable of `chars`.
Bytes format4(const std::map<char32_t, unsigned> &chars);

// A format-6 (trimmed array) subtable mapping `count` characters from
// `first` onto `glyph`.
Bytes format6(unsigned first, unsigned count, unsigned glyph);

} // namespace tarnwell::test
