#include "tarnwell/application.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QScreen>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwell {
namespace {

constexpr const char *appId = "org.tarnwell.Tarnwell";
constexpr const char *face = "MS Sans Serif";

// 8.25 points at the 96 dots per inch the layout is drawn for. Set in pixels
// so text and the boxes laid out in pixels keep their proportion.
constexpr int facePixels = 11;

QFont plainFace(const QString &family, bool bold)
{
    QFont font(family);
    font.setPixelSize(facePixels);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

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

// The BDF text, written into one buffer grown ahead of each glyph: some
// 65 KB for the face's 516 glyphs, without a temporary per line.
class Writer {
  public:
    explicit Writer(std::size_t reserve) : text_(reserve, '\0') {}

    // Room for at least `n` more characters.
    void room(std::size_t n)
    {
        if (used_ + n > text_.size()) {
            text_.resize(std::max(text_.size() * 2, used_ + n));
        }
    }
    Writer &operator<<(std::string_view s)
    {
        room(s.size());
        std::copy(s.begin(), s.end(), text_.begin() + static_cast<std::ptrdiff_t>(used_));
        used_ += s.size();
        return *this;
    }
    Writer &operator<<(char c)
    {
        room(1);
        text_[used_++] = c;
        return *this;
    }
    Writer &operator<<(long long n) { return number(n, 10); }
    Writer &operator<<(int n) { return number(n, 10); }
    Writer &hex(long long n) { return number(n, 16); }
    // Two lower-case hex digits; room() must have been asked for them.
    void hexByte(unsigned byte)
    {
        static constexpr char digit[] = "0123456789abcdef";
        text_[used_++] = digit[byte >> 4];
        text_[used_++] = digit[byte & 0xFU];
    }
    [[nodiscard]] QByteArray take() const { return {text_.data(), static_cast<qsizetype>(used_)}; }

  private:
    Writer &number(long long n, int base)
    {
        room(24);
        char *begin = text_.data() + used_;
        used_ =
            static_cast<std::size_t>(std::to_chars(begin, begin + 24, n, base).ptr - text_.data());
        return *this;
    }

    std::string text_;
    std::size_t used_ = 0;
};

// The registered face is a bitmap face with regular strikes only, and Qt
// does not embolden bitmap glyphs. Its bold is made the way raster fonts have
// always been emboldened: every glyph set twice, one pixel apart, and one
// pixel wider. The result is a BDF strike in memory, registered under the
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
    Writer bdf(cells.size() * static_cast<std::size_t>(100 + height * 5) + 1000);
    bdf << "STARTFONT 2.1\nFONT -tarnwell-MS Sans Serif-Bold-R-Normal--" << height
        << "-100-96-96-P-0-ISO10646-1\nSIZE " << height << " 72 72\nFONTBOUNDINGBOX " << widest
        << ' ' << height << " 0 " << -descent << "\nSTARTPROPERTIES 11\nFAMILY_NAME \"" << face
        << "\"\nWEIGHT_NAME \"Bold\"\nSLANT \"R\"\nSPACING \"P\"\nPIXEL_SIZE " << height
        << "\nRESOLUTION_X 96\nRESOLUTION_Y 96\nFONT_ASCENT " << ascent << "\nFONT_DESCENT "
        << descent
        << "\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS "
        << static_cast<long long>(cells.size()) << '\n';
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int left = lefts[k];
        const int width = lefts[k + 1] - left;
        bdf << "STARTCHAR U+";
        bdf.hex(cells[k].c) << "\nENCODING " << static_cast<long long>(cells[k].c) << "\nSWIDTH "
                            << width * 1000 / height << " 0\nDWIDTH " << width << " 0\nBBX "
                            << width << ' ' << height << " 0 " << -descent << "\nBITMAP\n";
        const auto bytes = static_cast<std::size_t>((width + 7) / 8);
        bdf.room(static_cast<std::size_t>(height) * (2 * bytes + 1));
        for (int y = 0; y < height; ++y) {
            const uchar *line = strip.data() + static_cast<std::size_t>(y) * stripWidth +
                                static_cast<std::size_t>(left);
            for (int x = 0; x < width; x += 8) {
                unsigned byte = 0;
                for (int b = 0; b < 8 && x + b < width; ++b) {
                    byte |= static_cast<unsigned>(line[x + b]) << (7 - b);
                }
                bdf.hexByte(byte);
            }
            bdf << '\n';
        }
        bdf << "ENDCHAR\n";
    }
    bdf << "ENDFONT\n";
    return bdf.take();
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
    QFont font = plainFace(QLatin1String(face), bold);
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
    QGuiApplication::setDesktopFileName(QLatin1String(appId));
    QApplication::setWindowIcon(QIcon::fromTheme(QLatin1String(appId)));
}

std::unique_ptr<Form1> openMainWindow(std::function<void()> endProgram)
{
    auto form = std::make_unique<Form1>(std::move(endProgram));
    form->showMaximized();
    return form;
}

int run(int argc, char **argv)
{
    QApplication app(argc, argv);
    prepareApplication();
    const auto form = openMainWindow();
    return QApplication::exec();
}

} // namespace tarnwell
