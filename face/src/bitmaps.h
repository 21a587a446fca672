#pragma once

// One one-bit strike of a face's embedded bitmaps (EBLC, EBDT).

#include <cstddef>
#include <optional>
#include <vector>

#include "sfnt.h"

namespace tarnwell::face::detail {

// One glyph of a strike: its metrics and where its rows are.
struct StrikeGlyph {
    int width = 0;
    int height = 0;
    int left = 0;    // from the pen to the first column
    int top = 0;     // from the top row up to the baseline
    int advance = 0; // a glyph the strike lacks has none and no rows
    std::size_t bits = 0;
    bool byteAligned = false; // rows padded to whole bytes, or one bit stream

    // The bytes its rows take.
    [[nodiscard]] std::size_t bytes() const
    {
        const auto w = static_cast<std::size_t>(width);
        const auto h = static_cast<std::size_t>(height);
        return byteAligned ? (w + 7) / 8 * h : (w * h + 7) / 8;
    }
};

// The strike "MS Sans Serif" is made of (the face has no outlines). Reads
// the index formats 1 to 3 and the one-bit image formats 1, 2 and 5 to 7.
class Strike {
  public:
    // The one-bit strike nearest to `pixels` (the smaller on a tie), as Qt's
    // font database chooses it for a bitmap face. Invalid without one whose
    // line height is positive.
    Strike(const Bytes &file, int pixels);

    [[nodiscard]] bool valid() const { return !ranges_.empty() && height() > 0; }
    [[nodiscard]] int ascent() const { return ascent_; }
    [[nodiscard]] int height() const { return ascent_ + descent_; }

    // The glyph, or nullopt where its format is not one read here. A glyph
    // the strike lacks, or whose rows lie outside the image table, has no
    // rows and no advance.
    [[nodiscard]] std::optional<StrikeGlyph> glyph(unsigned index) const;

    // Whether the glyph's pixel (x, y) is set.
    [[nodiscard]] bool ink(const StrikeGlyph &g, int x, int y) const;

  private:
    // One index subtable: the glyphs first to last.
    struct Range {
        unsigned first;
        unsigned last;
        std::size_t at; // from the start of the EBLC table
    };

    Bytes eblc_;
    Bytes ebdt_;
    std::vector<Range> ranges_; // sorted by first glyph
    int ascent_ = 0;
    int descent_ = 0;
};

} // namespace tarnwell::face::detail
