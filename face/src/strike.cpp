// The bold strike: the regular strike's glyphs set twice, one pixel apart,
// written as a PCF font.
#include "tarnwell/strike.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "bitmaps.h"
#include "charmap.h"
#include "pcf.h"

namespace tarnwell::face {
namespace {

using detail::Bytes;
using detail::PcfTable;
using detail::PcfWriter;
using detail::Strike;
using detail::StrikeGlyph;

// One character of the bold strike and the width of its cell.
struct Cell {
    char32_t c;
    unsigned glyph;
    int width; // the regular advance and one pixel; 0 for no room
    bool drawn;
};

// The glyphs set side by side in one strip, one byte per pixel, 1 where ink
// is, with where each cell starts.
struct Strip {
    std::size_t width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    std::vector<int> lefts; // one more than the cells: the last ends the strip
};

// What making the strike may still spend, in bytes written or pixels inked.
class Budget {
  public:
    explicit Budget(std::size_t bytes) : left_(bytes) {}
    // Takes `n` from what is left; false, taking nothing, when that is less.
    bool spend(std::size_t n)
    {
        if (n > left_) {
            return false;
        }
        left_ -= n;
        return true;
    }

  private:
    std::size_t left_;
};

// The cell of each character: as wide as Qt measures the character's text
// and one pixel more, for the copy. Two characters measure apart from their
// glyph: a soft hyphen takes no room and is drawn only where a line breaks;
// U+009C is the separator of a string's length variants, where Qt's
// measuring stops, so it measures nothing, yet its glyph is drawn. Nullopt
// where a glyph's format is not one read here.
std::optional<std::vector<Cell>> measureCells(const Strike &strike,
                                              const std::vector<std::pair<char32_t, unsigned>> &map)
{
    std::vector<Cell> cells;
    cells.reserve(map.size());
    for (const auto &[c, index] : map) {
        const std::optional<StrikeGlyph> glyph = strike.glyph(index);
        if (!glyph) {
            return std::nullopt;
        }
        Cell cell{c, index, glyph->advance + 1, true};
        if (c == 0x00AD || c == 0x009C) {
            cell.width = 1;
            cell.drawn = c == 0x009C;
        }
        cells.push_back(cell);
    }
    return cells;
}

// Inks every glyph and its copy one pixel to the right into the strip, each
// at its cell, so that cutting the cells out gives each character's bitmap
// exactly as drawing the characters in a row sets it: ink a glyph sets
// beyond its cell lands in the neighbouring cell. Nullopt when the strip or
// the inking would exceed the budget.
std::optional<Strip> inkStrip(const Strike &strike, const std::vector<Cell> &cells, Budget &budget)
{
    Strip strip;
    strip.height = strike.height();
    std::size_t total = 0;
    for (const Cell &cell : cells) {
        total += static_cast<std::size_t>(cell.width);
    }
    // One column more than the cells, as a glyph may reach past the last.
    strip.width = total + 1;
    const auto height = static_cast<std::size_t>(strip.height);
    if (total > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !budget.spend(strip.width * height)) {
        return std::nullopt;
    }
    strip.pixels.assign(strip.width * height, 0);
    strip.lefts.reserve(cells.size() + 1);
    const int ascent = strike.ascent();
    int pen = 0;
    for (const Cell &cell : cells) {
        strip.lefts.push_back(pen);
        const StrikeGlyph g =
            cell.drawn ? strike.glyph(cell.glyph).value_or(StrikeGlyph{}) : StrikeGlyph{};
        if (!budget.spend(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height))) {
            return std::nullopt;
        }
        for (int y = 0; y < g.height; ++y) {
            const int row = ascent - g.top + y;
            if (row < 0 || row >= strip.height) {
                continue;
            }
            unsigned char *line = strip.pixels.data() + static_cast<std::size_t>(row) * strip.width;
            for (int x = 0; x < g.width; ++x) {
                if (!strike.ink(g, x, y)) {
                    continue;
                }
                for (const int at : {pen + g.left + x, pen + g.left + x + 1}) {
                    if (at >= 0 && static_cast<std::size_t>(at) < strip.width) {
                        line[at] = 1;
                    }
                }
            }
        }
        pen += cell.width;
    }
    strip.lefts.push_back(pen);
    return strip;
}

// The properties the X font name gives, as BDF files carry them.
void writeProperties(PcfWriter &pcf, int ascent, int height)
{
    struct Property {
        std::string_view name;
        std::string_view text; // a string property, or, when empty,
        int value;             // a number
    };
    const std::string fontName = "-tarnwell-MS Sans Serif-Bold-R-Normal--" +
                                 std::to_string(height) + "-100-96-96-P-0-ISO10646-1";
    const std::array<Property, 13> properties{{
        {"FONT", fontName, 0},
        {"FAMILY_NAME", family, 0},
        {"WEIGHT_NAME", "Bold", 0},
        {"SLANT", "R", 0},
        {"SPACING", "P", 0},
        {"POINT_SIZE", {}, height * 10},
        {"PIXEL_SIZE", {}, height},
        {"RESOLUTION_X", {}, 96},
        {"RESOLUTION_Y", {}, 96},
        {"FONT_ASCENT", {}, ascent},
        {"FONT_DESCENT", {}, height - ascent},
        {"CHARSET_REGISTRY", "ISO10646", 0},
        {"CHARSET_ENCODING", "1", 0},
    }};
    std::string strings;
    pcf.i32(static_cast<long long>(properties.size()));
    for (const Property &p : properties) {
        pcf.i32(static_cast<long long>(strings.size()));
        strings.append(p.name).push_back('\0');
        const bool isText = !p.text.empty();
        pcf.u8(isText ? 1 : 0);
        if (isText) {
            pcf.i32(static_cast<long long>(strings.size()));
            strings.append(p.text).push_back('\0');
        } else {
            pcf.i32(p.value);
        }
    }
    pcf.align();
    pcf.i32(static_cast<long long>(strings.size()));
    pcf.bytes(strings);
}

// Glyph 0 is FreeType's undefined glyph: an empty one no character maps to.
// Character k of the cells is glyph k + 1.
void writeMetrics(PcfWriter &pcf, const Strip &strip, int ascent)
{
    const std::size_t cells = strip.lefts.size() - 1;
    pcf.i32(static_cast<long long>(cells) + 1);
    pcf.metric(0, 0, 0);
    for (std::size_t k = 0; k < cells; ++k) {
        pcf.metric(strip.lefts[k + 1] - strip.lefts[k], ascent, strip.height - ascent);
    }
}

// Each cell cut out of the strip, rows padded to whole bytes.
void writeBitmaps(PcfWriter &pcf, const Strip &strip)
{
    const std::size_t cells = strip.lefts.size() - 1;
    pcf.i32(static_cast<long long>(cells) + 1);
    // Offsets, then the bitmap sizes for rows padded to 1, 2, 4 and 8 bytes;
    // only the first is used.
    long long offset = 0;
    std::array<long long, 4> sizes{};
    pcf.i32(0);
    for (std::size_t k = 0; k < cells; ++k) {
        pcf.i32(offset);
        const int width = strip.lefts[k + 1] - strip.lefts[k];
        for (std::size_t pad = 0; pad < sizes.size(); ++pad) {
            const int unit = 8 << pad;
            sizes.at(pad) +=
                static_cast<long long>((width + unit - 1) / unit) * (unit / 8) * strip.height;
        }
        offset += static_cast<long long>((width + 7) / 8) * strip.height;
    }
    for (const long long size : sizes) {
        pcf.i32(size);
    }
    std::size_t at = pcf.reserveBytes(static_cast<std::size_t>(offset), '\0');
    for (std::size_t k = 0; k < cells; ++k) {
        const int left = strip.lefts[k];
        const int width = strip.lefts[k + 1] - left;
        for (int y = 0; y < strip.height; ++y) {
            const unsigned char *line = strip.pixels.data() +
                                        static_cast<std::size_t>(y) * strip.width +
                                        static_cast<std::size_t>(left);
            for (int x = 0; x < width; x += 8) {
                unsigned byte = 0;
                for (int b = 0; b < 8 && x + b < width; ++b) {
                    byte |= static_cast<unsigned>(line[x + b]) << b;
                }
                pcf.at(at++) = static_cast<char>(byte);
            }
        }
    }
}

// Rows of 256 columns from U+0000, each a glyph index or 0xFFFF for none.
// U+0000 has no glyph, which makes it the default character, so glyph 0
// stays the undefined one.
void writeEncodings(PcfWriter &pcf, const std::vector<Cell> &cells)
{
    const auto lastRow = static_cast<std::size_t>(cells.back().c >> 8);
    pcf.i16(0);   // first column
    pcf.i16(255); // last column
    pcf.i16(0);   // first row
    pcf.i16(static_cast<int>(lastRow));
    pcf.i16(0); // default character
    const std::size_t at = pcf.reserveBytes((lastRow + 1) * 256 * 2, '\xFF');
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const std::size_t cell = at + 2 * std::size_t{cells[k].c};
        pcf.at(cell) = static_cast<char>((k + 1) & 0xFFU);
        pcf.at(cell + 1) = static_cast<char>((k + 1) >> 8);
    }
}

// What FreeType reads to size a line and to know the font is proportional.
void writeAccelerators(PcfWriter &pcf, const Strip &strip, int ascent)
{
    int narrowest = std::numeric_limits<int>::max();
    int widest = 0;
    for (std::size_t k = 0; k + 1 < strip.lefts.size(); ++k) {
        narrowest = std::min(narrowest, strip.lefts[k + 1] - strip.lefts[k]);
        widest = std::max(widest, strip.lefts[k + 1] - strip.lefts[k]);
    }
    const int descent = strip.height - ascent;
    pcf.u8(0);                           // glyphs may overlap
    pcf.u8(0);                           // metrics differ
    pcf.u8(0);                           // not a terminal font
    pcf.u8(narrowest == widest ? 1 : 0); // constant width
    pcf.u8(0);                           // ink may leave the cell
    pcf.u8(0);                           // no separate ink metrics
    pcf.u8(0);                           // left to right
    pcf.u8(0);                           // padding
    pcf.i32(ascent);
    pcf.i32(descent);
    pcf.i32(0); // largest overlap
    pcf.metric(narrowest, ascent, descent);
    pcf.metric(widest, ascent, descent);
}

// The bytes the PCF file will take, a little over.
std::size_t pcfSize(const std::vector<Cell> &cells, int height)
{
    std::size_t bitmaps = 0;
    for (const Cell &cell : cells) {
        bitmaps +=
            static_cast<std::size_t>((cell.width + 7) / 8) * static_cast<std::size_t>(height);
    }
    const std::size_t rows = static_cast<std::size_t>(cells.back().c >> 8) + 1;
    return 2048 + 16 * (cells.size() + 1) + bitmaps + rows * 512;
}

std::string write(const std::vector<Cell> &cells, const Strip &strip, int ascent)
{
    // FreeType reads the tables in this order and only ever seeks forward.
    PcfWriter pcf(5, pcfSize(cells, strip.height));
    pcf.table(PcfTable::Properties,
              [&](PcfWriter &w) { writeProperties(w, ascent, strip.height); });
    pcf.table(PcfTable::Metrics, [&](PcfWriter &w) { writeMetrics(w, strip, ascent); });
    pcf.table(PcfTable::Bitmaps, [&](PcfWriter &w) { writeBitmaps(w, strip); });
    pcf.table(PcfTable::Encodings, [&](PcfWriter &w) { writeEncodings(w, cells); });
    pcf.table(PcfTable::BdfAccelerators,
              [&](PcfWriter &w) { writeAccelerators(w, strip, ascent); });
    return pcf.take();
}

} // namespace

std::string boldStrike(std::span<const std::byte> file, int pixels) noexcept
{
    try {
        const Bytes bytes(file);
        const Strike strike(bytes, pixels);
        if (!strike.valid()) {
            return {};
        }
        const auto map = detail::characterMap(bytes);
        if (map.empty()) {
            return {};
        }
        const std::optional<std::vector<Cell>> cells = measureCells(strike, map);
        if (!cells) {
            return {};
        }
        Budget budget(strikeBudget(file.size()));
        if (!budget.spend(pcfSize(*cells, strike.height()))) {
            return {};
        }
        const std::optional<Strip> strip = inkStrip(strike, *cells, budget);
        if (!strip) {
            return {};
        }
        return write(*cells, *strip, strike.ascent());
    } catch (...) {
        // Only running out of memory can throw here; the face then has no
        // bold, as when the file is damaged.
        return {};
    }
}

} // namespace tarnwell::face
