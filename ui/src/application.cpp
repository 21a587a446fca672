#include "tarnwell/application.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "iconengine.h"
#include "tarnwell/commandline.h"
#include "tarnwell/display.h"

// The icon's resource (written by ui/CMakeLists.txt) lives in a static
// library: its registration is linked in only when something refers to it.
// Outside any namespace, as Qt requires.
static void initIconResource()
{
    Q_INIT_RESOURCE(icons);
}

namespace tarnwell {
namespace {

constexpr const char *appId = "org.tarnwell.Tarnwell";
constexpr const char *face = "MS Sans Serif";

// 8.25 points at the 96 dots per inch the layout is drawn for. Set in pixels
// so text and the boxes laid out in pixels keep their proportion.
constexpr int facePixels = 11;

// Bounds-checked big-endian reads from a font file: a read past the end
// gives 0, so a damaged file yields fewer glyphs rather than a crash.
class Sfnt {
  public:
    explicit Sfnt(const QByteArray &data)
        : data_(reinterpret_cast<const uchar *>(data.constData())),
          size_(static_cast<std::size_t>(data.size()))
    {
    }

    [[nodiscard]] unsigned u8(std::size_t at) const { return at < size_ ? data_[at] : 0U; }
    [[nodiscard]] int s8(std::size_t at) const { return static_cast<signed char>(u8(at)); }
    [[nodiscard]] unsigned u16(std::size_t at) const
    {
        return at + 2 <= size_ ? qFromBigEndian<quint16>(data_ + at) : 0U;
    }
    [[nodiscard]] std::size_t u32(std::size_t at) const
    {
        return at + 4 <= size_ ? qFromBigEndian<quint32>(data_ + at) : 0U;
    }
    // Where the table `tag` starts; 0 when the file has none.
    [[nodiscard]] std::size_t table(const char (&tag)[5]) const
    {
        const quint32 wanted = qFromBigEndian<quint32>(tag);
        for (unsigned k = 0, n = u16(4); k < n; ++k) {
            const std::size_t record = 12 + 16 * std::size_t{k};
            if (u32(record) == wanted) {
                return u32(record + 8);
            }
        }
        return 0;
    }

  private:
    const uchar *data_;
    std::size_t size_;
};

// The characters of the face with their glyphs, read from the Unicode
// subtable (format 4) of its character map, in ascending order from U+0020:
// far cheaper than asking Qt about each of 65,536 characters.
std::vector<std::pair<char32_t, unsigned>> characterMap(const Sfnt &font)
{
    std::vector<std::pair<char32_t, unsigned>> chars;
    const std::size_t cmap = font.table("cmap");
    const std::size_t maxp = font.table("maxp");
    if (cmap == 0 || maxp == 0) {
        return chars;
    }
    const unsigned glyphCount = font.u16(maxp + 4);
    std::size_t sub = 0;
    for (unsigned k = 0, n = font.u16(cmap + 2); k < n && sub == 0; ++k) {
        const std::size_t record = cmap + 4 + 8 * std::size_t{k};
        const unsigned platform = font.u16(record);
        const unsigned encoding = font.u16(record + 2);
        const std::size_t at = cmap + font.u32(record + 4);
        if (((platform == 3 && encoding == 1) || platform == 0) && font.u16(at) == 4) {
            sub = at;
        }
    }
    if (sub == 0) {
        return chars;
    }
    const std::size_t segments = font.u16(sub + 6) / 2;
    const std::size_t ends = sub + 14;
    const std::size_t starts = ends + 2 * segments + 2;
    const std::size_t deltas = starts + 2 * segments;
    const std::size_t offsets = deltas + 2 * segments;
    for (std::size_t s = 0; s < segments; ++s) {
        const unsigned start = font.u16(starts + 2 * s);
        const unsigned last = font.u16(ends + 2 * s);
        const unsigned delta = font.u16(deltas + 2 * s);
        const unsigned offset = font.u16(offsets + 2 * s);
        for (unsigned c = std::max(start, 0x20U); c <= last; ++c) {
            unsigned glyph = 0;
            if (offset == 0) {
                glyph = (c + delta) & 0xFFFFU;
            } else if (const unsigned g = font.u16(offsets + 2 * s + offset + 2 * (c - start));
                       g != 0) {
                glyph = (g + delta) & 0xFFFFU;
            }
            // Glyph 0 is the missing glyph; a character mapped to it, or
            // beyond the glyph count, is not in the face.
            if (glyph != 0 && glyph < glyphCount && (c < 0xD800 || c > 0xDFFF)) {
                chars.emplace_back(c, glyph);
            }
        }
    }
    // The segments come sorted; a file that breaks the rule still gets each
    // character once, from its first segment.
    std::stable_sort(chars.begin(), chars.end(),
                     [](const auto &l, const auto &r) { return l.first < r.first; });
    chars.erase(std::unique(chars.begin(), chars.end(),
                            [](const auto &l, const auto &r) { return l.first == r.first; }),
                chars.end());
    return chars;
}

// One glyph of a one-bit strike: its metrics and where its rows are.
struct StrikeGlyph {
    int width = 0;
    int height = 0;
    int left = 0;    // from the pen to the first column
    int top = 0;     // from the top row up to the baseline
    int advance = 0; // a glyph the strike lacks has none and no rows
    std::size_t bits = 0;
    bool byteAligned = false; // rows padded to whole bytes, or one bit stream
};

// The embedded bitmap strike of a face (EBLC, EBDT) at one size: the face
// "MS Sans Serif" has no outlines, only these. Reads the index formats 1 to
// 3 and the one-bit image formats 1, 2 and 5 to 7.
class Strike {
  public:
    // The strike nearest to `pixels` (the smaller on a tie), as Qt's font
    // database chooses it for a bitmap face. Invalid without a one-bit one.
    Strike(const Sfnt &font, int pixels) : font_(font)
    {
        const std::size_t eblc = font.table("EBLC");
        ebdt_ = font.table("EBDT");
        if (eblc == 0 || ebdt_ == 0) {
            return;
        }
        int distance = std::numeric_limits<int>::max();
        for (std::size_t k = 0, n = font.u32(eblc + 4); k < n; ++k) {
            const std::size_t size = eblc + 8 + 48 * k;
            const int ppem = static_cast<int>(font.u8(size + 45));
            const int d = std::abs(ppem - pixels);
            if (font.u8(size + 46) == 1 && (d < distance || (d == distance && ppem < pixels_))) {
                distance = d;
                pixels_ = ppem;
                subtables_ = eblc + font.u32(size);
                count_ = font.u32(size + 8);
                ascent_ = font.s8(size + 16);
                descent_ = -font.s8(size + 17);
            }
        }
    }

    [[nodiscard]] bool valid() const { return count_ > 0; }
    [[nodiscard]] int ascent() const { return ascent_; }
    [[nodiscard]] int height() const { return ascent_ + descent_; }

    // The glyph, or nullopt where its format is not one read here.
    [[nodiscard]] std::optional<StrikeGlyph> glyph(unsigned index) const
    {
        for (std::size_t k = 0; k < count_; ++k) {
            const std::size_t entry = subtables_ + 8 * k;
            const unsigned first = font_.u16(entry);
            const unsigned last = font_.u16(entry + 2);
            if (index < first || index > last) {
                continue;
            }
            const std::size_t sub = subtables_ + font_.u32(entry + 4);
            const unsigned indexFormat = font_.u16(sub);
            const unsigned imageFormat = font_.u16(sub + 2);
            const std::size_t images = ebdt_ + font_.u32(sub + 4);
            const std::size_t n = index - first;
            std::size_t at = 0;
            std::size_t end = 0;
            StrikeGlyph g;
            if (indexFormat == 1 || indexFormat == 3) {
                at = indexFormat == 1 ? font_.u32(sub + 8 + 4 * n) : font_.u16(sub + 8 + 2 * n);
                end = indexFormat == 1 ? font_.u32(sub + 12 + 4 * n) : font_.u16(sub + 10 + 2 * n);
                if (end <= at) {
                    return g; // in the range, but without an image
                }
            } else if (indexFormat == 2) {
                at = font_.u32(sub + 8) * n;
                bigMetrics(sub + 12, g);
            } else {
                return std::nullopt;
            }
            at += images;
            switch (imageFormat) {
            case 1:
            case 2:
                g.height = static_cast<int>(font_.u8(at));
                g.width = static_cast<int>(font_.u8(at + 1));
                g.left = font_.s8(at + 2);
                g.top = font_.s8(at + 3);
                g.advance = static_cast<int>(font_.u8(at + 4));
                g.bits = at + 5;
                g.byteAligned = imageFormat == 1;
                return g;
            case 5:
                if (indexFormat != 2) {
                    return std::nullopt;
                }
                g.bits = at;
                return g;
            case 6:
            case 7:
                bigMetrics(at, g);
                g.bits = at + 8;
                g.byteAligned = imageFormat == 6;
                return g;
            default:
                return std::nullopt;
            }
        }
        return StrikeGlyph{}; // a glyph the strike lacks: Qt draws nothing
    }

    // Whether the glyph's pixel (x, y) is set.
    [[nodiscard]] bool ink(const StrikeGlyph &g, int x, int y) const
    {
        const auto stride =
            static_cast<std::size_t>(g.byteAligned ? (g.width + 7) / 8 * 8 : g.width);
        const std::size_t bit = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x);
        return ((font_.u8(g.bits + bit / 8) >> (7 - bit % 8)) & 1U) != 0;
    }

  private:
    void bigMetrics(std::size_t at, StrikeGlyph &g) const
    {
        g.height = static_cast<int>(font_.u8(at));
        g.width = static_cast<int>(font_.u8(at + 1));
        g.left = font_.s8(at + 2);
        g.top = font_.s8(at + 3);
        g.advance = static_cast<int>(font_.u8(at + 4));
    }

    const Sfnt &font_;
    std::size_t ebdt_ = 0;
    std::size_t subtables_ = 0;
    std::size_t count_ = 0;
    int pixels_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
};

// A PCF file, the X server's binary form of a bitmap font, laid out in
// memory. FreeType reads the strike twice (once when it is registered, once
// when a bold text first needs it), and PCF takes it about half as long as
// the same strike as BDF text, which it has to parse. Every table is written least significant
// byte and bit first, rows padded to whole bytes.
class PcfWriter {
  public:
    void u8(unsigned v) { data_.push_back(static_cast<char>(v & 0xFFU)); }
    void i16(int v)
    {
        u8(static_cast<unsigned>(v));
        u8(static_cast<unsigned>(v) >> 8);
    }
    void i32(long long v)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            u8(static_cast<unsigned>(static_cast<unsigned long long>(v) >> shift));
        }
    }
    void bytes(std::string_view s) { data_.append(s.data(), s.size()); }
    void align()
    {
        while (data_.size() % 4 != 0) {
            u8(0);
        }
    }
    [[nodiscard]] std::size_t size() const { return data_.size(); }
    void patch32(std::size_t at, long long v)
    {
        for (int k = 0; k < 4; ++k) {
            data_[at + static_cast<std::size_t>(k)] =
                static_cast<char>(static_cast<unsigned long long>(v) >> (8 * k));
        }
    }
    std::string &text() { return data_; }

  private:
    std::string data_;
};

// The table types of a PCF file that FreeType needs.
enum PcfTable : unsigned {
    Properties = 1,
    Metrics = 4,
    Bitmaps = 8,
    Encodings = 32,
    BdfAccelerators = 256,
};

// A glyph's metrics as PCF stores them.
void pcfMetric(PcfWriter &out, int width, int ascent, int descent)
{
    out.i16(0);     // left side bearing
    out.i16(width); // right side bearing
    out.i16(width); // advance
    out.i16(ascent);
    out.i16(descent);
    out.i16(0); // attributes
}

// The registered face is a bitmap face with regular strikes only, and Qt
// does not embolden bitmap glyphs. Its bold is made the way raster fonts have
// always been emboldened: every glyph set twice, one pixel apart, and one
// pixel wider. The result is a PCF strike in memory, registered under the
// same family with weight Bold, so a bold request finds it. Empty when the
// face has no character map or one-bit strike read here.
//
// The glyphs are set side by side in one strip, each in a cell one pixel
// wider than its advance, and each cell is cut out as that character's
// bitmap, exactly as drawing the characters in a row does it: ink a glyph
// sets beyond its cell lands in the neighbouring cell.
QByteArray boldStrike(const QByteArray &data, int pixels)
{
    const Sfnt font(data);
    const Strike strike(font, pixels);
    const std::vector<std::pair<char32_t, unsigned>> map = characterMap(font);
    if (!strike.valid() || map.empty()) {
        return {};
    }
    const int ascent = strike.ascent();
    const int height = strike.height();

    struct Cell {
        char32_t c;
        StrikeGlyph glyph;
        int advance;
        bool drawn;
    };
    std::vector<Cell> cells;
    cells.reserve(map.size());
    for (const auto &[c, index] : map) {
        const std::optional<StrikeGlyph> glyph = strike.glyph(index);
        if (!glyph) {
            return {};
        }
        Cell cell{c, *glyph, glyph->advance, true};
        // Each cell is as wide as Qt measures the character's text, and the
        // strike has always been made that way: two characters measure
        // apart from their glyph. A soft hyphen takes no room and is drawn
        // only where a line breaks; U+009C is the separator of a string's
        // length variants, where Qt's measuring stops, so it measures
        // nothing, yet its glyph is drawn.
        if (c == 0x00AD || c == 0x009C) {
            cell.advance = 0;
            cell.drawn = c == 0x009C;
        }
        cells.push_back(cell);
    }

    int total = 0;
    int widest = 0;
    for (const Cell &cell : cells) {
        total += cell.advance + 1;
        widest = std::max(widest, cell.advance + 1);
    }

    // One byte per pixel, 1 where ink is; one column more than the cells, as
    // a glyph may reach past the last one.
    const auto stripWidth = static_cast<std::size_t>(total) + 1;
    std::vector<uchar> strip(stripWidth * static_cast<std::size_t>(height));
    std::vector<int> lefts;
    lefts.reserve(cells.size() + 1);
    int pen = 0;
    for (const Cell &cell : cells) {
        lefts.push_back(pen);
        const StrikeGlyph &g = cell.glyph;
        for (int y = 0; cell.drawn && y < g.height; ++y) {
            const int row = ascent - g.top + y;
            if (row < 0 || row >= height) {
                continue;
            }
            uchar *line = strip.data() + static_cast<std::size_t>(row) * stripWidth;
            for (int x = 0; x < g.width; ++x) {
                if (strike.ink(g, x, y)) {
                    // The glyph and its copy one pixel to the right.
                    for (const int at : {pen + g.left + x, pen + g.left + x + 1}) {
                        if (at >= 0 && static_cast<std::size_t>(at) < stripWidth) {
                            line[at] = 1;
                        }
                    }
                }
            }
        }
        pen += cell.advance + 1;
    }
    lefts.push_back(pen);

    const int descent = height - ascent;
    PcfWriter pcf;
    pcf.text().reserve(cells.size() * static_cast<std::size_t>(20 + 2 * height) +
                       (static_cast<std::size_t>(cells.back().c >> 8) + 1) * 512 + 2048);
    // FreeType reads the tables in this order and only ever seeks forward.
    constexpr std::array tables{Properties, Metrics, Bitmaps, Encodings, BdfAccelerators};
    pcf.bytes("\1fcp");
    pcf.i32(static_cast<long long>(tables.size()));
    const std::size_t toc = pcf.size();
    for (std::size_t k = 0; k < tables.size() * 4; ++k) {
        pcf.i32(0); // type, format, size, offset: filled in below
    }
    // Glyph 0 is FreeType's undefined glyph: an empty one no character maps
    // to. Character k of the cells is glyph k + 1.
    const long long glyphCount = static_cast<long long>(cells.size()) + 1;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        pcf.align();
        const std::size_t start = pcf.size();
        pcf.i32(0); // the table's format: byte and bit order least first, byte padding
        switch (tables[t]) {
        case Properties: {
            // The properties the X font name gives, as BDF files carry them.
            struct Property {
                std::string_view name;
                std::string_view text; // a string property, or, when empty,
                int value;             // a number
            };
            const std::string fontName = "-tarnwell-MS Sans Serif-Bold-R-Normal--" +
                                         std::to_string(height) + "-100-96-96-P-0-ISO10646-1";
            const std::array<Property, 13> properties{{
                {"FONT", fontName, 0},
                {"FAMILY_NAME", face, 0},
                {"WEIGHT_NAME", "Bold", 0},
                {"SLANT", "R", 0},
                {"SPACING", "P", 0},
                {"POINT_SIZE", {}, height * 10},
                {"PIXEL_SIZE", {}, height},
                {"RESOLUTION_X", {}, 96},
                {"RESOLUTION_Y", {}, 96},
                {"FONT_ASCENT", {}, ascent},
                {"FONT_DESCENT", {}, descent},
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
            break;
        }
        case BdfAccelerators: {
            int narrowest = std::numeric_limits<int>::max();
            for (std::size_t k = 0; k < cells.size(); ++k) {
                narrowest = std::min(narrowest, lefts[k + 1] - lefts[k]);
            }
            pcf.u8(0);                   // glyphs may overlap
            pcf.u8(0);                   // metrics differ
            pcf.u8(0);                   // not a terminal font
            pcf.u8(narrowest == widest); // constant width
            pcf.u8(0);                   // ink may leave the cell
            pcf.u8(0);                   // no separate ink metrics
            pcf.u8(0);                   // left to right
            pcf.u8(0);                   // padding
            pcf.i32(ascent);
            pcf.i32(descent);
            pcf.i32(0); // largest overlap
            pcfMetric(pcf, narrowest, ascent, descent);
            pcfMetric(pcf, widest, ascent, descent);
            break;
        }
        case Metrics:
            pcf.i32(glyphCount);
            pcfMetric(pcf, 0, 0, 0);
            for (std::size_t k = 0; k < cells.size(); ++k) {
                pcfMetric(pcf, lefts[k + 1] - lefts[k], ascent, descent);
            }
            break;
        case Bitmaps: {
            pcf.i32(glyphCount);
            // Offsets, then the bitmap sizes for rows padded to 1, 2, 4 and 8
            // bytes; only the first is used.
            long long offset = 0;
            std::array<long long, 4> sizes{};
            pcf.i32(0);
            for (std::size_t k = 0; k < cells.size(); ++k) {
                pcf.i32(offset);
                const int width = lefts[k + 1] - lefts[k];
                for (std::size_t pad = 0; pad < 4; ++pad) {
                    const int unit = 8 << pad;
                    sizes.at(pad) +=
                        static_cast<long long>((width + unit - 1) / unit) * (unit / 8) * height;
                }
                offset += static_cast<long long>((width + 7) / 8) * height;
            }
            for (const long long size : sizes) {
                pcf.i32(size);
            }
            std::string &text = pcf.text();
            std::size_t at = text.size();
            text.resize(at + static_cast<std::size_t>(offset));
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const int left = lefts[k];
                const int width = lefts[k + 1] - left;
                for (int y = 0; y < height; ++y) {
                    const uchar *line = strip.data() + static_cast<std::size_t>(y) * stripWidth +
                                        static_cast<std::size_t>(left);
                    for (int x = 0; x < width; x += 8) {
                        unsigned byte = 0;
                        for (int b = 0; b < 8 && x + b < width; ++b) {
                            byte |= static_cast<unsigned>(line[x + b]) << b;
                        }
                        text[at++] = static_cast<char>(byte);
                    }
                }
            }
            break;
        }
        case Encodings: {
            // A table of rows of 256 columns from U+0000, each cell a glyph
            // index or 0xFFFF for none. U+0000 has no glyph, which makes it
            // the default character, so glyph 0 stays the undefined one.
            const auto lastRow = static_cast<std::size_t>(cells.back().c >> 8);
            pcf.i16(0);   // first column
            pcf.i16(255); // last column
            pcf.i16(0);   // first row
            pcf.i16(static_cast<int>(lastRow));
            pcf.i16(0); // default character
            std::string &text = pcf.text();
            const std::size_t at = text.size();
            text.resize(at + (lastRow + 1) * 256 * 2, '\xFF');
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const std::size_t cell = at + 2 * std::size_t{cells[k].c};
                text[cell] = static_cast<char>((k + 1) & 0xFFU);
                text[cell + 1] = static_cast<char>((k + 1) >> 8);
            }
            break;
        }
        }
        const std::size_t entry = toc + 16 * t;
        pcf.patch32(entry, tables[t]);
        pcf.patch32(entry + 4, 0);
        pcf.patch32(entry + 8, static_cast<long long>(pcf.size() - start));
        pcf.patch32(entry + 12, static_cast<long long>(start));
    }
    const std::string &text = pcf.text();
    return {text.data(), static_cast<qsizetype>(text.size())};
}

} // namespace

bool registerFace(const QString &file)
{
    // The face's strikes are drawn for 96 dots per inch; on a HiDPI screen
    // they would come out too small or blurred, and the scalable fallback
    // looks right there.
    if (const QScreen *screen = QGuiApplication::primaryScreen();
        screen != nullptr && screen->devicePixelRatio() > 1.0) {
        return false;
    }
    QFile font(file);
    if (!font.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray data = font.readAll();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(QLatin1String(face))) {
        QFontDatabase::removeApplicationFont(id);
        return false;
    }
    // The bold is made from the file's own tables, with no font loaded
    // through Qt: adding a font empties Qt's font cache, so a face loaded now
    // would only be loaded again for the window.
    if (const QByteArray bold = boldStrike(data, facePixels); !bold.isEmpty()) {
        QFontDatabase::addApplicationFontFromData(bold);
    }
    return true;
}

QFont faceFont(bool bold)
{
    QFont font{QLatin1String(face)};
    font.setPixelSize(facePixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    // Where the face is missing: faces of about its width whose line fits
    // the list's 13-pixel rows at this size, before the desktop's sans serif.
    font.setFamilies({QLatin1String(face), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arimo"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    return font;
}

void prepareApplication()
{
    registerFace();
    QApplication::setFont(faceFont(false));
    // The icon from the program itself: a theme lookup cost 10-17 ms of
    // every start under X, and the SVG would need Qt's SVG plugin.
    QApplication::setWindowIcon(windowIcon());
    // Desktops match the window to the desktop entry this names (on Wayland
    // it is the app id), for its name and icon in task bars and docks.
    QGuiApplication::setDesktopFileName(QLatin1String(appId));
}

std::unique_ptr<Form1> openMainWindow(std::function<void()> endProgram)
{
    auto form = std::make_unique<Form1>(std::move(endProgram));
    form->showMaximized();
    return form;
}

std::optional<int> beforeToolkit(int argc, char **argv)
{
    if (const auto status = readCommandLine(argc, argv, std::cout, std::cerr)) {
        return status;
    }
    if (const auto problem = displayProblem(argc, argv)) {
        std::cerr << noDisplayLine(*problem) << '\n';
        return 1;
    }
    return std::nullopt;
}

QIcon windowIcon()
{
    static const bool registered = (initIconResource(), true);
    (void)registered;
    std::vector<std::pair<int, QString>> pictures;
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        pictures.emplace_back(side, QStringLiteral(":/icons/%1.rgba").arg(side));
    }
    // X sends every offered size as _NET_WM_ICON at each start; the 256 px
    // picture alone added about 5 ms there (a 256 KiB property), for task
    // bars that show 16 to 48. It stays for whoever asks for a larger pixmap.
    return QIcon(new detail::SizedPicturesEngine(std::move(pictures), 128));
}

int run(int argc, char **argv)
{
    if (const auto status = beforeToolkit(argc, argv)) {
        return *status;
    }
    std::optional<QApplication> app;
    {
        // Should the display go away between the test and Qt's own
        // connection, Qt's abort becomes the same one line and status 1.
        const PlatformStartGuard guard;
        app.emplace(argc, argv);
    }
    prepareApplication();
    const auto form = openMainWindow();
    return QApplication::exec();
}

} // namespace tarnwell
