// Taking a face file apart and writing it back with other table formats.
#include "sfnt_builder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <functional>

namespace tarnwell::test {
namespace {

// Big-endian reads of the test's own, independent of the face module's.
class Reader {
  public:
    // The size is clamped to what the bytes hold after `from`, so a start past the end gives an
    // empty view instead of a wrapped length.
    Reader(const Bytes &bytes, std::size_t from = 0, std::size_t size = SIZE_MAX)
        : bytes_(bytes), from_(from),
          size_(std::min(size, bytes.size() - std::min(from, bytes.size())))
    {
    }
    [[nodiscard]] unsigned u8(std::size_t at) const
    {
        // A read past the end is a non-fatal test failure that yields 0. Parsing goes on, and a
        // count read this way is 0, so its loop does not run.
        EXPECT_LT(at, size_) << "read past the table";
        return at < size_ ? std::to_integer<unsigned>(bytes_[from_ + at]) : 0;
    }
    [[nodiscard]] int s8(std::size_t at) const { return static_cast<std::int8_t>(u8(at)); }
    [[nodiscard]] unsigned u16(std::size_t at) const { return u8(at) << 8 | u8(at + 1); }
    [[nodiscard]] std::uint32_t u32(std::size_t at) const
    {
        return std::uint32_t{u16(at)} << 16 | u16(at + 2);
    }
    // A view starting `offset` bytes further in, ending where this one ends. An offset beyond the
    // end gives an empty view, so the failure shows at the first read through it.
    [[nodiscard]] Reader at(std::size_t offset) const
    {
        return {bytes_, from_ + offset, offset <= size_ ? size_ - offset : 0};
    }

  private:
    // Held by reference: the bytes must outlive the reader and every view made from it.
    const Bytes &bytes_;
    std::size_t from_;
    std::size_t size_;
};

// A growing big-endian buffer. The u and append calls add at the end; put16 and put32 overwrite
// bytes already there, for offsets and sizes known only later, and throw past the end. Having no
// constructor, it can also start from an existing table, as build() does with maxp.
class Writer {
  public:
    void u8(unsigned v) { bytes.push_back(static_cast<std::byte>(v & 0xFFU)); }
    void u16(unsigned v)
    {
        u8(v >> 8);
        u8(v);
    }
    void u32(std::uint32_t v)
    {
        u16(v >> 16);
        u16(v & 0xFFFFU);
    }
    void put16(std::size_t at, unsigned v)
    {
        bytes.at(at) = static_cast<std::byte>((v >> 8) & 0xFFU);
        bytes.at(at + 1) = static_cast<std::byte>(v & 0xFFU);
    }
    void put32(std::size_t at, std::uint32_t v)
    {
        put16(at, v >> 16);
        put16(at + 2, v & 0xFFFFU);
    }
    void append(const Bytes &b) { bytes.insert(bytes.end(), b.begin(), b.end()); }
    void align4()
    {
        while (bytes.size() % 4 != 0) {
            u8(0);
        }
    }
    [[nodiscard]] std::size_t size() const { return bytes.size(); }
    Bytes bytes;
};

// Splits the file by its table directory: a 12-byte header with the table count at 4, then 16
// bytes per table holding tag, checksum, offset and length. The checksum is not read, as
// assemble() computes it afresh.
std::map<std::string, Bytes> directory(const Bytes &face)
{
    std::map<std::string, Bytes> tables;
    const Reader file(face);
    for (std::size_t k = 0, n = file.u16(4); k < n; ++k) {
        const std::size_t record = 12 + 16 * k;
        std::string tag;
        for (std::size_t c = 0; c < 4; ++c) {
            tag.push_back(static_cast<char>(file.u8(record + c)));
        }
        const auto *start = face.data() + file.u32(record + 8);
        tables[tag] = Bytes(start, start + file.u32(record + 12));
    }
    return tables;
}

// The (3, 1) format-4 subtable, character by character.
std::map<char32_t, unsigned> unicodeChars(const Bytes &cmapTable)
{
    std::map<char32_t, unsigned> chars;
    const Reader cmap(cmapTable);
    for (std::size_t k = 0, n = cmap.u16(2); k < n; ++k) {
        const std::size_t record = 4 + 8 * k;
        if (cmap.u16(record) != 3 || cmap.u16(record + 2) != 1) {
            continue;
        }
        // Subtable offsets count from the start of the cmap table, not from the record.
        const Reader sub = cmap.at(cmap.u32(record + 4));
        EXPECT_EQ(sub.u16(0), 4U);
        const std::size_t segments = sub.u16(6) / 2;
        for (std::size_t s = 0; s < segments; ++s) {
            const unsigned end = sub.u16(14 + 2 * s);
            // The end codes start at 14 and are followed by two bytes of padding, so the start
            // codes begin at 16 + 2 * segments; deltas and range offsets follow, two bytes per
            // segment each.
            const unsigned start = sub.u16(16 + 2 * segments + 2 * s);
            const unsigned delta = sub.u16(16 + 4 * segments + 2 * s);
            const std::size_t rangeAt = 16 + 6 * segments + 2 * s;
            const unsigned rangeOffset = sub.u16(rangeAt);
            // 0xFFFF belongs to the closing segment every format-4 table has and is no character.
            for (unsigned c = start; c <= end && c != 0xFFFF; ++c) {
                // A nonzero range offset counts from the position of the range offset itself, so
                // the glyph index is looked up relative to rangeAt. With a zero one the character
                // code stands in for the glyph and only the delta is applied.
                unsigned glyph =
                    rangeOffset == 0 ? c : sub.u16(rangeAt + rangeOffset + 2 * (c - start));
                // A 0 found in the glyph array means "no glyph" and must stay 0; adding the delta
                // would turn it into a real glyph.
                if (rangeOffset == 0 || glyph != 0) {
                    glyph = (glyph + delta) & 0xFFFFU;
                }
                // Characters mapped to glyph 0 and control codes below 0x20 are left out, so a map
                // rebuilt from the result lacks them too.
                if (glyph != 0 && c >= 0x20) {
                    chars[c] = glyph;
                }
            }
        }
        return chars;
    }
    ADD_FAILURE() << "the face has no (3, 1) character map";
    return chars;
}

// Unpacks `width` x `height` pixels from `at`, rows padded to bytes or not.
std::vector<bool> unpack(const Reader &data, std::size_t at, int width, int height,
                         bool byteAligned)
{
    std::vector<bool> ink;
    // The stride is in bits. A width of 10 gives 16 with padded rows and 10 without, where pixel 0
    // of row 1 is bit 10: byte 1, shifted down by 5.
    const auto stride = static_cast<std::size_t>(byteAligned ? (width + 7) / 8 * 8 : width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t bit =
                static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x);
            ink.push_back(((data.u8(at + bit / 8) >> (7 - bit % 8)) & 1U) != 0);
        }
    }
    return ink;
}

// The reverse of unpack(), highest bit first. The ink must hold width * height entries, since it
// is indexed unchecked. A 10 by 2 glyph takes 4 bytes with padded rows and 3 without.
void pack(Writer &out, const BitmapGlyph &g, bool byteAligned)
{
    unsigned byte = 0;
    int bits = 0;
    const auto flush = [&] {
        out.u8(byte);
        byte = 0;
        bits = 0;
    };
    for (int y = 0; y < g.height; ++y) {
        for (int x = 0; x < g.width; ++x) {
            byte |= (g.ink[static_cast<std::size_t>(y * g.width + x)] ? 1U : 0U) << (7 - bits);
            if (++bits == 8) {
                flush();
            }
        }
        // The rest of a padded row is flushed here, which resets the bit count, so the flush after
        // the loops adds no extra byte to a padded image.
        if (byteAligned && bits != 0) {
            flush();
        }
    }
    if (bits != 0) {
        flush();
    }
}

// Five bytes in the order strike() reads them. Negative bearings keep their low byte: a left of -1
// is written as 0xFF and read back through s8() as -1.
void smallMetrics(Writer &out, const BitmapGlyph &g)
{
    out.u8(static_cast<unsigned>(g.height));
    out.u8(static_cast<unsigned>(g.width));
    out.u8(static_cast<unsigned>(g.left));
    out.u8(static_cast<unsigned>(g.top));
    out.u8(static_cast<unsigned>(g.advance));
}

// Big metrics begin with the same five fields as small ones, and three vertical bytes make them 8
// long.
void bigMetrics(Writer &out, const BitmapGlyph &g)
{
    smallMetrics(out, g);
    out.u8(0); // vertical bearings and advance, unused
    out.u8(0);
    out.u8(static_cast<unsigned>(g.height));
}

// Reads one 48-byte strike record and all its glyphs. Three bases are in play: the array offset
// counts from the start of EBLC, each subtable offset from the array, and each image offset from
// the start of EBDT.
BitmapSize strike(const Reader &eblc, const Reader &ebdt, std::size_t record)
{
    BitmapSize size;
    size.ppem = static_cast<int>(eblc.u8(record + 45));
    // ppemX stays 0 when both sizes agree; bitmapTables() turns that 0 back into ppem.
    if (const auto across = static_cast<int>(eblc.u8(record + 44)); across != size.ppem) {
        size.ppemX = across;
    }
    size.ascent = eblc.s8(record + 16);
    // The file stores the descender as a negative number, BitmapSize as a positive one: -3 becomes
    // 3 here and is negated again on writing.
    size.descent = -eblc.s8(record + 17);
    size.bitDepth = static_cast<int>(eblc.u8(record + 46));
    const std::size_t array = eblc.u32(record);
    for (std::size_t k = 0, n = eblc.u32(record + 8); k < n; ++k) {
        const unsigned first = eblc.u16(array + 8 * k);
        const unsigned last = eblc.u16(array + 8 * k + 2);
        const Reader sub = eblc.at(array + eblc.u32(array + 8 * k + 4));
        const unsigned indexFormat = sub.u16(0);
        const unsigned imageFormat = sub.u16(2);
        const std::size_t images = sub.u32(4);
        for (unsigned glyph = first; glyph <= last; ++glyph) {
            const std::size_t n = glyph - first;
            BitmapGlyph g;
            std::size_t at = images;
            if (indexFormat == 1) {
                at += sub.u32(8 + 4 * n);
                // An image's length is the next offset less its own, so two equal offsets mean the
                // glyph has no image.
                g.hasImage = sub.u32(12 + 4 * n) > sub.u32(8 + 4 * n);
            } else if (indexFormat == 2 && imageFormat == 5) {
                // Index format 2 has no offsets: glyph n lies n image sizes in. All glyphs of the
                // range share the metrics stored in the subtable from byte 12.
                at += sub.u32(8) * n;
                g.height = static_cast<int>(sub.u8(12));
                g.width = static_cast<int>(sub.u8(13));
                g.left = sub.s8(14);
                g.top = sub.s8(15);
                g.advance = static_cast<int>(sub.u8(16));
            } else {
                // An unknown combination fails the test and drops the glyph from the strike, but
                // the other glyphs are still read.
                ADD_FAILURE() << "index format " << indexFormat << " with image format "
                              << imageFormat;
                continue;
            }
            // Image format 2 puts five bytes of small metrics before the pixels. Format 5 has
            // none, its metrics having come from the index subtable.
            if (g.hasImage && imageFormat == 2) {
                g.height = static_cast<int>(ebdt.u8(at));
                g.width = static_cast<int>(ebdt.u8(at + 1));
                g.left = ebdt.s8(at + 2);
                g.top = ebdt.s8(at + 3);
                g.advance = static_cast<int>(ebdt.u8(at + 4));
                at += 5;
            }
            if (g.hasImage) {
                g.ink = unpack(ebdt, at, g.width, g.height, false);
            }
            size.glyphs[glyph] = g;
        }
    }
    return size;
}

// Runs of consecutive glyphs a range can hold: each next glyph index, and
// for index format 2 the same metrics and an image.
std::vector<std::vector<unsigned>> ranges(const BitmapSize &size, Layout layout)
{
    std::vector<std::vector<unsigned>> runs;
    for (const auto &[index, g] : size.glyphs) {
        if (layout.indexFormat == 2 && !g.hasImage) {
            continue; // format 2 cannot say "no image": leave it out
        }
        // Glyphs come in ascending order from the map, so 3, 4 and 6 give the runs {3, 4} and {6}.
        bool joins = !runs.empty() && runs.back().back() + 1 == index;
        if (joins && layout.indexFormat == 2) {
            // Comparing with the previous glyph is enough, as that one already matched all those
            // before it in the run.
            const BitmapGlyph &before = size.glyphs.at(runs.back().back());
            joins = before.width == g.width && before.height == g.height && before.left == g.left &&
                    before.top == g.top && before.advance == g.advance;
        }
        if (!joins) {
            runs.emplace_back();
        }
        runs.back().push_back(index);
    }
    return runs;
}

// Formats 1 and 2 carry small metrics, 6 and 7 big ones, and 5 none. Formats 1 and 6 pad each row
// to a byte.
void image(Writer &ebdt, const BitmapGlyph &g, unsigned format)
{
    if (format == 1 || format == 2) {
        smallMetrics(ebdt, g);
    } else if (format == 6 || format == 7) {
        bigMetrics(ebdt, g);
    }
    pack(ebdt, g, format == 1 || format == 6);
}

// The index subtable of one run, its images appended to the EBDT.
Bytes indexSubtable(const BitmapSize &size, const std::vector<unsigned> &run, Layout layout,
                    Writer &ebdt)
{
    Writer sub;
    sub.u16(layout.indexFormat);
    sub.u16(layout.imageFormat);
    // Taken before any image is appended, since the offsets below count from the run's first
    // image.
    const std::size_t images = ebdt.size();
    sub.u32(static_cast<std::uint32_t>(images));
    if (layout.indexFormat == 2) {
        const BitmapGlyph &first = size.glyphs.at(run.front());
        const std::size_t at = sub.size();
        sub.u32(0);
        bigMetrics(sub, first);
        for (const unsigned index : run) {
            image(ebdt, size.glyphs.at(index), layout.imageFormat);
        }
        // The one size can be had by division because ranges() put only glyphs of equal metrics in
        // the run, and it makes no empty run. The 20-byte subtable needs no padding.
        sub.put32(at, static_cast<std::uint32_t>((ebdt.size() - images) / run.size()));
        return sub.bytes;
    }
    const auto offset = [&](std::size_t v) {
        if (layout.indexFormat == 1) {
            sub.u32(static_cast<std::uint32_t>(v));
        } else {
            EXPECT_LE(v, 0xFFFFU) << "a range too large for 16-bit offsets";
            sub.u16(static_cast<unsigned>(v));
        }
    };
    // One offset per glyph and a closing one. A glyph without an image adds nothing to EBDT and so
    // repeats its offset: images of 9, 0 and 9 bytes give 0, 9, 9, 18.
    for (const unsigned index : run) {
        offset(ebdt.size() - images);
        const BitmapGlyph &g = size.glyphs.at(index);
        if (g.hasImage) {
            image(ebdt, g, layout.imageFormat);
        }
    }
    offset(ebdt.size() - images);
    // An odd number of 16-bit offsets leaves two bytes over; padding keeps the next subtable on a
    // multiple of four.
    sub.align4();
    return sub.bytes;
}

// EBLC and EBDT holding `sizes` in `layout`.
std::pair<Bytes, Bytes> bitmapTables(const std::vector<BitmapSize> &sizes, Layout layout)
{
    Writer eblc;
    Writer ebdt;
    eblc.u32(0x00020000);
    eblc.u32(static_cast<std::uint32_t>(sizes.size()));
    ebdt.u32(0x00020000);
    const std::size_t records = eblc.size();
    // All strike records are reserved first, filled with zeros, so the fields not set below stay
    // 0. They are then filled in by position, which still holds after the buffer has grown.
    eblc.bytes.resize(records + 48 * sizes.size());
    for (std::size_t k = 0; k < sizes.size(); ++k) {
        const BitmapSize &size = sizes[k];
        const std::vector<std::vector<unsigned>> runs = ranges(size, layout);
        const std::size_t array = eblc.size();
        eblc.bytes.resize(array + 8 * runs.size());
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const std::size_t entry = array + 8 * r;
            eblc.put16(entry, runs[r].front());
            eblc.put16(entry + 2, runs[r].back());
            // The subtable's offset is the present end of EBLC, so it must be taken before the
            // subtable is appended.
            eblc.put32(entry + 4, static_cast<std::uint32_t>(eblc.size() - array));
            eblc.append(indexSubtable(size, runs[r], layout, ebdt));
        }
        const std::size_t record = records + 48 * k;
        eblc.put32(record, static_cast<std::uint32_t>(array));
        eblc.put32(record + 4, static_cast<std::uint32_t>(eblc.size() - array));
        eblc.put32(record + 8, static_cast<std::uint32_t>(runs.size()));
        eblc.bytes.at(record + 16) = static_cast<std::byte>(size.ascent);
        eblc.bytes.at(record + 17) = static_cast<std::byte>(-size.descent);
        eblc.put16(record + 40, size.glyphs.empty() ? 0 : size.glyphs.begin()->first);
        eblc.put16(record + 42, size.glyphs.empty() ? 0 : size.glyphs.rbegin()->first);
        eblc.bytes.at(record + 44) =
            static_cast<std::byte>(size.ppemX != 0 ? size.ppemX : size.ppem);
        eblc.bytes.at(record + 45) = static_cast<std::byte>(size.ppem);
        eblc.bytes.at(record + 46) = static_cast<std::byte>(size.bitDepth);
        eblc.bytes.at(record + 47) = std::byte{1}; // horizontal metrics
    }
    return {eblc.bytes, ebdt.bytes};
}

// Writes the records in the order given, then the subtables in the same order, which the running
// offset relies on. With two records the first subtable starts at 4 + 2 * 8 = 20.
Bytes cmapTable(const std::vector<CmapRecord> &records)
{
    Writer cmap;
    cmap.u16(0);
    cmap.u16(static_cast<unsigned>(records.size()));
    std::size_t at = 4 + 8 * records.size();
    for (const CmapRecord &r : records) {
        cmap.u16(r.platform);
        cmap.u16(r.encoding);
        cmap.u32(static_cast<std::uint32_t>(at));
        at += r.subtable.size();
    }
    for (const CmapRecord &r : records) {
        cmap.append(r.subtable);
    }
    return cmap.bytes;
}

// Sums the table as big-endian 32-bit words, wrapping on overflow. A short last word counts as if
// padded with zeros: the fifth byte of a 5-byte table is shifted by 24.
std::uint32_t checksum(const Bytes &table)
{
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < table.size(); ++k) {
        sum += std::to_integer<std::uint32_t>(table[k]) << (24 - 8 * (k % 4));
    }
    return sum;
}

// The binary-search hints after a count of `n` entries of `unit` bytes:
// the largest power of two within n, its log and what lies past it.
void searchFields(Writer &out, unsigned n, unsigned unit)
{
    // For 10 tables of 16 bytes the power is 8 and the log 3, so 128, 3 and 32 are written.
    unsigned power = 1;
    unsigned log = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log;
    }
    out.u16(unit * power);
    out.u16(log);
    out.u16(unit * n - unit * power);
}

Bytes assemble(const std::map<std::string, Bytes> &tables)
{
    Writer file;
    file.u32(0x00010000);
    const auto n = static_cast<unsigned>(tables.size());
    file.u16(n);
    searchFields(file, n, 16);
    std::size_t record = file.size();
    file.bytes.resize(record + 16 * n);
    for (const auto &[tag, bytes] : tables) { // a map: sorted by tag
        // Padding comes before the offset is recorded, so each table starts on a multiple of four.
        // The recorded length leaves the padding out.
        file.align4();
        for (std::size_t c = 0; c < 4; ++c) {
            file.bytes.at(record + c) = static_cast<std::byte>(tag.at(c));
        }
        file.put32(record + 4, checksum(bytes));
        file.put32(record + 8, static_cast<std::uint32_t>(file.size()));
        file.put32(record + 12, static_cast<std::uint32_t>(bytes.size()));
        file.append(bytes);
        record += 16;
    }
    return file.bytes;
}

} // namespace

Bytes installedFace()
{
    QFile file(QStringLiteral(TARNWELL_FACE_FILE_INSTALLED));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray data = file.readAll();
    const auto *begin = reinterpret_cast<const std::byte *>(data.constData());
    return {begin, begin + data.size()};
}

// Expects a face that was really read: with empty bytes the directory is empty and the first at()
// throws std::out_of_range.
FaceParts takeApart(const Bytes &face)
{
    FaceParts parts;
    parts.tables = directory(face);
    parts.chars = unicodeChars(parts.tables.at("cmap"));
    parts.glyphCount = Reader(parts.tables.at("maxp")).u16(4);
    const Reader eblc(parts.tables.at("EBLC"));
    const Reader ebdt(parts.tables.at("EBDT"));
    for (std::size_t k = 0, n = eblc.u32(4); k < n; ++k) {
        parts.sizes.push_back(strike(eblc, ebdt, 8 + 48 * k));
    }
    // These three are written anew by build(). They can go only now, because the readers above
    // refer to the bytes inside this map.
    for (const char *tag : {"cmap", "EBLC", "EBDT"}) {
        parts.tables.erase(tag);
    }
    return parts;
}

// Works on a copy, so the same parts can be built again in another layout. Omitting and cutting
// come after all tables are made, so they reach the generated ones too, and the checksums match
// the cut bytes. Cutting a table that is absent or omitted throws.
Bytes FaceParts::build(Layout layout) const
{
    std::map<std::string, Bytes> all = tables;
    all["cmap"] = cmapTable(cmap.empty() ? std::vector<CmapRecord>{{3, 1, format4(chars)}} : cmap);
    Writer maxp{all.at("maxp")};
    maxp.put16(4, glyphCount);
    all["maxp"] = maxp.bytes;
    auto [eblc, ebdt] = bitmapTables(sizes, layout);
    all["EBLC"] = std::move(eblc);
    all["EBDT"] = std::move(ebdt);
    for (const std::string &tag : omitted) {
        all.erase(tag);
    }
    for (const auto &[tag, n] : cut) {
        Bytes &table = all.at(tag);
        // Cutting more than the table holds leaves it empty, but still listed in the directory.
        table.resize(table.size() - std::min(n, table.size()));
    }
    return assemble(all);
}

Bytes format4(const std::map<char32_t, unsigned> &chars)
{
    // Runs of characters whose glyphs follow on, each one segment.
    struct Segment {
        unsigned start;
        unsigned end;
        unsigned delta;
    };
    std::vector<Segment> segments;
    for (const auto &[c, glyph] : chars) {
        // The delta is taken modulo 65536. Character 65 with glyph 36 gives 65507, and a reader
        // gets 65 + 65507 = 65572, which is 36 in 16 bits.
        const unsigned delta = (glyph - c) & 0xFFFFU;
        // A segment grows only while both characters and glyphs go up by one. With 65 to 36, 66 to
        // 37 and 67 to 50, the third starts a new segment.
        if (!segments.empty() && segments.back().end + 1 == c && segments.back().delta == delta) {
            segments.back().end = c;
        } else {
            segments.push_back({static_cast<unsigned>(c), static_cast<unsigned>(c), delta});
        }
    }
    // The closing segment must come last: segments are sorted by end code, and its delta of 1
    // takes 0xFFFF to glyph 0. Characters in `chars` should lie below it, as codes are written in
    // 16 bits.
    segments.push_back({0xFFFF, 0xFFFF, 1});
    const auto count = static_cast<unsigned>(segments.size());
    Writer sub;
    sub.u16(4);
    // 14 bytes of header, 2 of padding and 8 per segment.
    sub.u16(16 + 8 * count);
    sub.u16(0);
    sub.u16(2 * count);
    searchFields(sub, count, 2);
    for (const Segment &s : segments) {
        sub.u16(s.end);
    }
    sub.u16(0);
    for (const Segment &s : segments) {
        sub.u16(s.start);
    }
    for (const Segment &s : segments) {
        sub.u16(s.delta);
    }
    // Zero range offsets send every character through its delta, so no glyph array follows.
    for (std::size_t k = 0; k < segments.size(); ++k) {
        sub.u16(0);
    }
    // The length field has 16 bits, which leaves room for 8189 segments, the closing one included.
    EXPECT_LE(sub.size(), 0xFFFFU) << "too many segments for one subtable";
    return sub.bytes;
}

Bytes format6(unsigned first, unsigned count, unsigned glyph)
{
    Writer sub;
    sub.u16(6);
    // Ten bytes of header and two per character, so three characters make 16 bytes.
    sub.u16(10 + 2 * count);
    sub.u16(0);
    sub.u16(first);
    sub.u16(count);
    for (unsigned k = 0; k < count; ++k) {
        sub.u16(glyph);
    }
    return sub.bytes;
}

} // namespace tarnwell::test
