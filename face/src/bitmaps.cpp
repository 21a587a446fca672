// The embedded one-bit strikes of a face, read with every count bounded by
// its table's size.
#include "bitmaps.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace tarnwell::face::detail {
namespace {

// Picks one one-bit strike out of EBLC and finds each glyph's rows in EBDT. The constructor
// selects the size record and keeps its glyph ranges sorted; glyph() searches them and follows the
// index subtable to the metrics and the image offset; ink() then tests single pixels through the
// StrikeGlyph it returned. Reads past a table's end give 0, so damaged offsets end in empty or
// refused glyphs.
constexpr std::size_t sizeRecord = 48; // bitmapSizeTable
constexpr std::size_t rangeRecord = 8; // indexSubTableArray entry
constexpr std::size_t bigMetricsSize = 8;

// Height is stored before width. The last three of the eight bytes, the vertical metrics, are not
// read, but the image still starts after all eight.
void bigMetrics(const Bytes &at, std::size_t from, StrikeGlyph &g)
{
    g.height = static_cast<int>(at.u8(from));
    g.width = static_cast<int>(at.u8(from + 1));
    g.left = at.s8(from + 2);
    g.top = at.s8(from + 3);
    g.advance = static_cast<int>(at.u8(from + 4));
}

} // namespace

Strike::Strike(const Bytes &file, int pixels)
    : eblc_(table(file, "EBLC")), ebdt_(table(file, "EBDT"))
{
    if (eblc_.empty() || ebdt_.empty()) {
        // ranges_ stays empty, so valid() is false.
        return;
    }
    std::size_t best = 0;
    int distance = std::numeric_limits<int>::max();
    int chosen = 0;
    // Only the size records the table holds.
    const std::size_t sizes = std::min<std::size_t>(eblc_.u32(4), eblc_.size() / sizeRecord);
    for (std::size_t k = 0; k < sizes; ++k) {
        const std::size_t size = 8 + sizeRecord * k;
        const int ppem = static_cast<int>(eblc_.u8(size + 45));
        const int d = std::abs(ppem - pixels);
        // On a tie the smaller size wins in either file order: for 9 pixels, strikes of 8 and 10
        // both lie 1 away and 8 is kept. A record cut off before its depth byte reads depth 0 and
        // is passed over.
        if (eblc_.u8(size + 46) == 1 && (d < distance || (d == distance && ppem < chosen))) {
            distance = d;
            chosen = ppem;
            best = size;
        }
    }
    if (distance == std::numeric_limits<int>::max()) {
        return;
    }
    ascent_ = eblc_.s8(best + 16);
    // Stored as a negative number below the baseline: ascent 13 and a stored -3 give descent 3 and
    // height 16.
    descent_ = -eblc_.s8(best + 17);
    const std::size_t array = eblc_.u32(best);
    // As many ranges as the table holds from the array on.
    const std::size_t count =
        eblc_.holds(array, 0)
            ? std::min<std::size_t>(eblc_.u32(best + 8), (eblc_.size() - array) / rangeRecord)
            : 0;
    ranges_.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t entry = array + rangeRecord * k;
        const unsigned first = eblc_.u16(entry);
        const unsigned last = eblc_.u16(entry + 2);
        if (first <= last) {
            // The subtable offset counts from the range array; adding `array` makes it count from
            // the start of EBLC, as glyph() needs.
            ranges_.push_back({first, last, array + eblc_.u32(entry + 4)});
        }
    }
    // Looked up by halving, not by scanning every range for every glyph.
    std::stable_sort(ranges_.begin(), ranges_.end(),
                     [](const Range &l, const Range &r) { return l.first < r.first; });
}

std::optional<StrikeGlyph> Strike::glyph(unsigned index) const
{
    // The last range starting at or before the glyph.
    const auto after = std::upper_bound(ranges_.begin(), ranges_.end(), index,
                                        [](unsigned i, const Range &r) { return i < r.first; });
    if (after == ranges_.begin() || index > std::prev(after)->last) {
        return StrikeGlyph{}; // a glyph the strike lacks: Qt draws nothing
    }
    const Range &range = *std::prev(after);
    const Bytes sub = eblc_.part(range.at);
    const unsigned indexFormat = sub.u16(0);
    const unsigned imageFormat = sub.u16(2);
    const std::size_t images = sub.u32(4);
    // Cannot wrap: the search above ensures range.first <= index.
    const std::size_t n = index - range.first;
    std::size_t at = 0;
    StrikeGlyph g;
    if (indexFormat == 1 || indexFormat == 3) {
        // A glyph's image ends where the next one starts, so the end is the following offset. For
        // n = 2 in format 1, the start is read at 16 and the end at 20.
        const std::size_t end = indexFormat == 1 ? sub.u32(12 + 4 * n) : sub.u16(10 + 2 * n);
        at = indexFormat == 1 ? sub.u32(8 + 4 * n) : sub.u16(8 + 2 * n);
        if (end <= at) {
            return g; // in the range, but without an image
        }
    } else if (indexFormat == 2) {
        // All images of the range have one size and share the metrics at byte 12, so the offset is
        // a product.
        at = std::size_t{sub.u32(8)} * n;
        bigMetrics(sub, 12, g);
    } else {
        return std::nullopt;
    }
    at += images;
    switch (imageFormat) {
    case 1:
    case 2:
        g.height = static_cast<int>(ebdt_.u8(at));
        g.width = static_cast<int>(ebdt_.u8(at + 1));
        g.left = ebdt_.s8(at + 2);
        g.top = ebdt_.s8(at + 3);
        g.advance = static_cast<int>(ebdt_.u8(at + 4));
        g.bits = at + 5;
        g.byteAligned = imageFormat == 1;
        break;
    case 5:
        // Image format 5 carries no metrics of its own; only index format 2 has filled them in by
        // now.
        if (indexFormat != 2) {
            return std::nullopt;
        }
        g.bits = at;
        break;
    case 6:
    case 7:
        bigMetrics(ebdt_, at, g);
        g.bits = at + bigMetricsSize;
        g.byteAligned = imageFormat == 6;
        break;
    default:
        return std::nullopt;
    }
    if (!ebdt_.holds(g.bits, g.bytes())) {
        return StrikeGlyph{}; // its rows are not in the file
    }
    return g;
}

bool Strike::ink(const StrikeGlyph &g, int x, int y) const
{
    // Expects x and y inside the glyph. At width 10, pixel (9, 1) is bit 25 with padded rows but
    // bit 19 in a continuous stream; the highest bit of a byte is the leftmost pixel.
    const auto stride = static_cast<std::size_t>(g.byteAligned ? (g.width + 7) / 8 * 8 : g.width);
    const std::size_t bit = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x);
    return ((ebdt_.u8(g.bits + bit / 8) >> (7 - bit % 8)) & 1U) != 0;
}

} // namespace tarnwell::face::detail
