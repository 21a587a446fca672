// The bold strike made from the installed face rewritten in the test: every
// index and image format, the strike chosen for each size, the character
// map's records and its length, maxp's glyph count, missing tables and the
// budget. Where the rewritten face holds the same glyphs, the strike must be
// the one the installed face gives, which the Qt comparison in face_test.cpp
// checks.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QRawFont>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sfnt_builder.h"
#include "tarnwell/strike.h"

namespace tarnwell::test {
namespace {

std::string strikeOf(const Bytes &file, int pixels)
{
    return face::boldStrike(file, pixels);
}

// Strikes compared whole, a failure naming the first byte that differs
// rather than printing both.
::testing::AssertionResult same(const std::string &actual, const std::string &expected)
{
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    return ::testing::AssertionFailure()
           << "a strike of " << actual.size() << " bytes where " << expected.size()
           << " are expected, first apart at byte " << (a - actual.begin());
}

QRawFont fontOf(const std::string &strike)
{
    return {QByteArray(strike.data(), static_cast<qsizetype>(strike.size())), 11};
}

quint32 glyphOf(const QRawFont &font, char32_t c)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
    return glyphs.size() == 1 ? glyphs.front() : 0;
}

int advanceOf(const QRawFont &font, char32_t c)
{
    return static_cast<int>(
        font.advancesForGlyphIndexes(QList<quint32>{glyphOf(font, c)}).front().x());
}

class Rewritten : public ::testing::Test {
  protected:
    void SetUp() override
    {
        installed = installedFace();
        if (installed.empty()) {
            GTEST_SKIP() << "the face file is not installed";
        }
        parts = takeApart(installed);
        ASSERT_EQ(parts.sizes.size(), 3U);
        ASSERT_TRUE(parts.chars.contains(U'A'));
        glyphA = parts.chars.at(U'A');
    }
    // The parts with only the strike of `ppem`.
    [[nodiscard]] FaceParts onlySize(int ppem) const
    {
        FaceParts only = parts;
        std::erase_if(only.sizes, [&](const BitmapSize &s) { return s.ppem != ppem; });
        EXPECT_EQ(only.sizes.size(), 1U) << ppem;
        return only;
    }

    Bytes installed;
    FaceParts parts;
    unsigned glyphA = 0;
};

// Taking the face apart and putting it back, in its own formats, changes
// nothing the strike is made from.
TEST_F(Rewritten, RebuiltInItsOwnFormatsGivesTheInstalledStrike)
{
    for (const int pixels : {11, 16, 20}) {
        const std::string strike = strikeOf(installed, pixels);
        ASSERT_FALSE(strike.empty());
        EXPECT_TRUE(same(strikeOf(parts.build(), pixels), strike)) << pixels << " px";
    }
}

struct Format {
    const char *name;
    Layout layout;
};

// Each index format with each image format it can carry holds the same
// glyphs, so it gives the same strike.
TEST_F(Rewritten, EveryIndexAndImageFormatGivesTheSameStrike)
{
    const Format formats[] = {
        {"32-bit offsets, small metrics, rows padded to bytes", {1, 1}},
        {"32-bit offsets, small metrics, one bit stream", {1, 2}},
        {"32-bit offsets, big metrics, rows padded to bytes", {1, 6}},
        {"32-bit offsets, big metrics, one bit stream", {1, 7}},
        {"16-bit offsets, small metrics, rows padded to bytes", {3, 1}},
        {"16-bit offsets, small metrics, one bit stream", {3, 2}},
        {"16-bit offsets, big metrics, rows padded to bytes", {3, 6}},
        {"16-bit offsets, big metrics, one bit stream", {3, 7}},
        {"one size for the range, metrics in the index", {2, 5}},
    };
    for (const Format &f : formats) {
        SCOPED_TRACE(f.name);
        const Bytes file = parts.build(f.layout);
        for (const int pixels : {11, 16, 20}) {
            EXPECT_TRUE(same(strikeOf(file, pixels), strikeOf(installed, pixels)))
                << pixels << " px";
        }
    }
}

// A glyph whose index entry points at no image is drawn as one the strike
// lacks: no ink and no advance, a cell of one pixel.
TEST_F(Rewritten, AnIndexEntryWithoutAnImageDrawsNothing)
{
    FaceParts lacking = parts;
    for (BitmapSize &size : lacking.sizes) {
        size.glyphs.erase(glyphA);
    }
    const std::string lacks = strikeOf(lacking.build(), 11);
    ASSERT_FALSE(same(lacks, strikeOf(installed, 11)));
    EXPECT_EQ(advanceOf(fontOf(lacks), U'A'), 1);
    EXPECT_EQ(advanceOf(fontOf(lacks), U'B'), advanceOf(fontOf(strikeOf(installed, 11)), U'B'));

    FaceParts empty = parts;
    for (BitmapSize &size : empty.sizes) {
        size.glyphs.at(glyphA).hasImage = false;
    }
    for (const Format &f : {Format{"32-bit offsets", {1, 2}}, Format{"16-bit offsets", {3, 1}}}) {
        SCOPED_TRACE(f.name);
        EXPECT_TRUE(same(strikeOf(empty.build(f.layout), 11), lacks));
    }
}

struct Choice {
    const char *name;
    int pixels;
    int ppem; // of the strike it must be made from
};

// The one-bit strike nearest the size asked for, the smaller on a tie,
// whatever order the file lists its strikes in.
TEST_F(Rewritten, TheNearestStrikeIsChosenTheSmallerOnATie)
{
    const Choice choices[] = {
        {"the window's 11 px", 11, 13},
        {"exactly the smallest", 13, 13},
        {"nearer the smallest", 14, 13},
        {"nearer the middle one", 15, 16},
        {"exactly the middle one", 16, 16},
        {"just above the middle one", 17, 16},
        {"a tie between 16 and 20", 18, 16},
        {"nearer the largest", 19, 20},
        {"exactly the largest", 20, 20},
        {"far above", 200, 20},
        {"nothing asked", 0, 13},
        {"below nothing", -8, 13},
    };
    FaceParts reversed = parts;
    std::reverse(reversed.sizes.begin(), reversed.sizes.end());
    // Pixels twice as wide as high: the size is the height's.
    FaceParts wide = parts;
    for (BitmapSize &size : wide.sizes) {
        size.ppemX = size.ppem / 2;
    }
    const std::pair<const char *, Bytes> files[] = {
        {"in the file's order", parts.build()},
        {"in reverse order", reversed.build()},
        {"with wide pixels", wide.build()},
    };
    for (const Choice &c : choices) {
        SCOPED_TRACE(c.name);
        const std::string expected = strikeOf(onlySize(c.ppem).build(), c.pixels);
        ASSERT_FALSE(expected.empty());
        for (const auto &[name, file] : files) {
            EXPECT_TRUE(same(strikeOf(file, c.pixels), expected)) << name;
        }
    }
}

// A strike of more than one bit a pixel is passed over, however near.
TEST_F(Rewritten, OnlyOneBitStrikesAreChosen)
{
    FaceParts grey = parts;
    grey.sizes.at(0).bitDepth = 8;
    ASSERT_EQ(grey.sizes.at(0).ppem, 13);
    EXPECT_TRUE(same(strikeOf(grey.build(), 11), strikeOf(onlySize(16).build(), 11)));
    for (BitmapSize &size : grey.sizes) {
        size.bitDepth = 2;
    }
    EXPECT_TRUE(strikeOf(grey.build(), 11).empty());
}

struct Records {
    const char *name;
    std::vector<CmapRecord> before; // records ahead of the Unicode one
    unsigned platform;              // of the Unicode record
    unsigned encoding;
};

// The Unicode format-4 subtable is used wherever its record stands; records
// of other platforms, a symbol map and other formats ahead of it are passed
// over, though each maps characters of the face.
TEST_F(Rewritten, TheUnicodeRecordNeedNotBeTheFirst)
{
    std::map<char32_t, unsigned> dots;
    for (const auto &[c, glyph] : parts.chars) {
        dots[c] = parts.chars.at(U'.');
    }
    const Records cases[] = {
        {"alone", {}, 3, 1},
        {"after a Macintosh map", {{1, 0, format6(0x20, 95, glyphA)}}, 3, 1},
        {"after a symbol map", {{3, 0, format4(dots)}}, 3, 1},
        {"after a Unicode map in format 6", {{0, 3, format6(0x20, 95, glyphA)}}, 3, 1},
        {"on the Unicode platform, after two others",
         {{1, 0, format6(0x20, 95, glyphA)}, {3, 0, format4(dots)}},
         0,
         3},
    };
    const std::string expected = strikeOf(installed, 11);
    for (const Records &r : cases) {
        SCOPED_TRACE(r.name);
        FaceParts mapped = parts;
        mapped.cmap = r.before;
        mapped.cmap.push_back({r.platform, r.encoding, format4(parts.chars)});
        EXPECT_TRUE(same(strikeOf(mapped.build(), 11), expected));
    }
}

struct Extra {
    const char *name;
    char32_t first;
    char32_t last;
    bool missingGlyph; // mapped to glyph 0, else to A's glyph
};

// Code points that are no characters of a line of text, and characters
// mapped to the missing glyph, are left out of the strike.
TEST_F(Rewritten, TheMapLeavesOutWhatIsNoCharacterOfTheFace)
{
    const Extra extras[] = {
        {"control characters", 0x01, 0x1F, false},
        {"surrogate code points", 0xD800, 0xDFFF, false},
        {"characters on the missing glyph", 0x4E00, 0x4E0F, true},
    };
    const std::string expected = strikeOf(installed, 11);
    for (const Extra &e : extras) {
        SCOPED_TRACE(e.name);
        FaceParts mapped = parts;
        for (char32_t c = e.first; c <= e.last; ++c) {
            mapped.chars[c] = e.missingGlyph ? 0 : glyphA;
        }
        EXPECT_TRUE(same(strikeOf(mapped.build(), 11), expected));
    }
}

struct Count {
    const char *name;
    unsigned glyphs; // maxp's count
    bool hasA;
};

// A character whose glyph lies at or past maxp's count is not in the face;
// the strike is the one of a map without it.
TEST_F(Rewritten, GlyphsAtOrPastMaxpsCountAreNotInTheFace)
{
    const Count counts[] = {
        {"the face's own count", parts.glyphCount, true},
        {"A the last glyph counted", glyphA + 1, true},
        {"A the first glyph past the count", glyphA, false},
        {"A well past the count", glyphA / 2, false},
    };
    for (const Count &c : counts) {
        SCOPED_TRACE(c.name);
        FaceParts counted = parts;
        counted.glyphCount = c.glyphs;
        FaceParts withinCount = counted;
        std::erase_if(withinCount.chars, [&](const auto &m) { return m.second >= c.glyphs; });
        const std::string strike = strikeOf(counted.build(), 11);
        ASSERT_FALSE(strike.empty());
        EXPECT_TRUE(same(strike, strikeOf(withinCount.build(), 11)));
        EXPECT_EQ(glyphOf(fontOf(strike), U'A') != 0, c.hasA);
    }
    FaceParts none = parts;
    none.glyphCount = 0;
    EXPECT_TRUE(strikeOf(none.build(), 11).empty());
}

// Without any one of the four tables it is made from there is no strike.
TEST_F(Rewritten, AFileWithoutOneOfItsTablesGivesNoStrike)
{
    ASSERT_FALSE(strikeOf(parts.build(), 11).empty());
    for (const char *tag : {"EBDT", "EBLC", "cmap", "maxp"}) {
        SCOPED_TRACE(tag);
        FaceParts without = parts;
        without.omitted.insert(tag);
        EXPECT_TRUE(strikeOf(without.build(), 11).empty());
    }
}

struct Shortened {
    const char *name;
    std::size_t lengthShort; // bytes less than the subtable takes, in its length
    std::size_t tableShort;  // bytes cut off the end of the cmap table
    bool strike;
};

// A Unicode subtable whose length, or the cmap table holding it, ends inside
// its last array (the glyph offsets) is a damaged map, and the face gets no
// strike: the offsets it lacks are not read as zeros.
TEST_F(Rewritten, AMapEndingInsideItsArraysGivesNoStrike)
{
    const Shortened cases[] = {
        {"whole", 0, 0, true},
        {"its length a byte short", 1, 0, false},
        {"its length one offset short", 2, 0, false},
        {"the cmap table one offset short", 0, 2, false},
    };
    for (const Shortened &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes sub = format4(parts.chars);
        const std::size_t length = sub.size() - c.lengthShort; // the length it gives
        sub.at(2) = static_cast<std::byte>(length >> 8);
        sub.at(3) = static_cast<std::byte>(length & 0xFFU);
        FaceParts mapped = parts;
        mapped.cmap = {{3, 1, sub}};
        mapped.cut["cmap"] = c.tableShort;
        const std::string strike = strikeOf(mapped.build(), 11);
        if (c.strike) {
            EXPECT_TRUE(same(strike, strikeOf(installed, 11)));
        } else {
            EXPECT_TRUE(strike.empty());
        }
    }
}

// A glyph as large as the formats allow, every pixel inked.
BitmapGlyph largeGlyph()
{
    BitmapGlyph g;
    g.width = 255;
    g.height = 255;
    g.top = 11;
    g.advance = 255;
    g.ink.assign(255 * 255, true);
    return g;
}

// The face with `glyphs` large glyphs added to its 13 px strike, and
// `perGlyph` characters from U+4E00 on mapped to each.
Bytes withLargeGlyphs(FaceParts parts, unsigned glyphs, unsigned perGlyph)
{
    BitmapSize &strike = parts.sizes.at(0);
    char32_t c = 0x4E00;
    for (unsigned k = 0; k < glyphs; ++k) {
        const unsigned index = parts.glyphCount++;
        strike.glyphs[index] = largeGlyph();
        for (unsigned n = 0; n < perGlyph; ++n) {
            parts.chars[c++] = index;
        }
    }
    return parts.build();
}

struct Ending {
    const char *name;
    int width;
    int height;
    unsigned imageFormat;
    std::size_t cut; // bytes cut off the image table
    bool drawn;
};

// A glyph whose rows end where the image table ends is drawn; one whose
// rows the table holds all but the last byte of is one the strike lacks.
TEST_F(Rewritten, AnImageMayEndTheTableButNotPassIt)
{
    const Ending endings[] = {
        {"8 x 8 in one bit stream, to the end", 8, 8, 2, 0, true},
        {"8 x 8 in one bit stream, a byte short", 8, 8, 2, 1, false},
        {"5 x 5 in one bit stream, to the end", 5, 5, 7, 0, true},
        {"5 x 5 in one bit stream, a byte short", 5, 5, 7, 1, false},
        {"8 x 3 in rows of whole bytes, to the end", 8, 3, 1, 0, true},
        {"8 x 3 in rows of whole bytes, a byte short", 8, 3, 1, 1, false},
        {"9 x 3 in rows of whole bytes, big metrics, to the end", 9, 3, 6, 0, true},
        {"9 x 3 in rows of whole bytes, big metrics, a byte short", 9, 3, 6, 1, false},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.name);
        // A last glyph of the one strike, so its image is the table's last.
        FaceParts ending = onlySize(13);
        BitmapGlyph g;
        g.width = e.width;
        g.height = e.height;
        g.top = e.height;
        g.advance = e.width + 1;
        for (int k = 0; k < e.width * e.height; ++k) {
            g.ink.push_back(k % 3 == 0);
        }
        const unsigned index = ending.glyphCount++;
        ending.sizes.at(0).glyphs[index] = g;
        ending.chars[0x4E00] = index;
        ending.cut["EBDT"] = e.cut;
        const std::string strike = strikeOf(ending.build({1, e.imageFormat}), 11);
        ASSERT_FALSE(strike.empty());
        const QRawFont font = fontOf(strike);
        EXPECT_EQ(advanceOf(font, 0x4E00), e.drawn ? e.width + 2 : 1);
        const QImage image =
            font.alphaMapForGlyph(glyphOf(font, 0x4E00), QRawFont::PixelAntialiasing);
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            inked += static_cast<int>(
                std::count_if(line, line + image.width(), [](uchar a) { return a >= 128; }));
        }
        EXPECT_EQ(inked > 0, e.drawn);
    }
}

// What the strike's PCF tables say beyond what Qt shows: each table's
// place from the table of contents, little-endian words throughout.
class Pcf {
  public:
    explicit Pcf(const std::string &file) : file_(file) {}
    [[nodiscard]] std::uint32_t u32(std::size_t at) const
    {
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            v |= std::uint32_t{byte(at + k)} << (8 * k);
        }
        return v;
    }
    [[nodiscard]] int i16(std::size_t at) const
    {
        return static_cast<std::int16_t>(byte(at) | byte(at + 1) << 8);
    }
    [[nodiscard]] unsigned byte(std::size_t at) const
    {
        EXPECT_LT(at, file_.size()) << "read past the strike";
        return at < file_.size() ? static_cast<unsigned char>(file_[at]) : 0U;
    }
    // Where the table of `type` starts, at its format word.
    [[nodiscard]] std::size_t table(unsigned type) const
    {
        for (std::size_t k = 0, n = u32(4); k < n; ++k) {
            if (u32(8 + 16 * k) == type) {
                EXPECT_LE(std::size_t{u32(20 + 16 * k)} + u32(16 + 16 * k), file_.size());
                return u32(20 + 16 * k);
            }
        }
        ADD_FAILURE() << "no table of type " << type;
        return file_.size();
    }

  private:
    const std::string &file_;
};

struct Widths {
    const char *name;
    std::vector<char32_t> chars; // empty: the whole face
    bool constant;
};

// The tables agree with the glyphs' metrics: the bitmap sizes for each row
// padding add up the glyphs' rows, the offsets follow on, and the
// accelerators give the narrowest and widest glyph characters map to, with
// the constant-width flag set only when the two are one.
TEST_F(Rewritten, TheStrikesTablesAgreeWithItsGlyphs)
{
    const Widths cases[] = {
        {"the whole face", {}, false},
        {"one character", {U'A'}, true},
        {"two characters as wide", {U'0', U'1'}, true},
        {"two characters apart in width", {U'A', U'a'}, false},
    };
    for (const Widths &w : cases) {
        SCOPED_TRACE(w.name);
        FaceParts mapped = parts;
        if (!w.chars.empty()) {
            mapped.chars.clear();
            for (const char32_t c : w.chars) {
                mapped.chars[c] = parts.chars.at(c);
            }
        }
        const std::string strike = strikeOf(mapped.build(), 11);
        ASSERT_FALSE(strike.empty());
        const Pcf pcf(strike);
        const std::size_t metrics = pcf.table(4);
        const std::size_t glyphs = pcf.u32(metrics + 4);
        ASSERT_EQ(glyphs, mapped.chars.size() + 1); // and the undefined glyph 0
        std::vector<int> widths;
        for (std::size_t k = 0; k < glyphs; ++k) {
            const std::size_t m = metrics + 8 + 12 * k;
            widths.push_back(pcf.i16(m + 4));
            EXPECT_EQ(pcf.i16(m + 6) + pcf.i16(m + 8), k == 0 ? 0 : 13) << "height of glyph " << k;
        }
        const std::size_t bitmaps = pcf.table(8);
        ASSERT_EQ(pcf.u32(bitmaps + 4), glyphs);
        long long sizes[4] = {};
        for (std::size_t k = 0; k < glyphs; ++k) {
            EXPECT_EQ(pcf.u32(bitmaps + 8 + 4 * k), sizes[0]) << "offset of glyph " << k;
            for (int pad = 0; pad < 4; ++pad) {
                const int unit = 8 << pad;
                sizes[pad] += (widths[k] + unit - 1) / unit * (unit / 8) * 13;
            }
        }
        for (std::size_t pad = 0; pad < 4; ++pad) {
            EXPECT_EQ(pcf.u32(bitmaps + 8 + 4 * glyphs + 4 * pad), sizes[pad]) << "padding " << pad;
        }
        const std::size_t accelerators = pcf.table(256);
        const auto [narrowest, widest] = std::minmax_element(widths.begin() + 1, widths.end());
        EXPECT_EQ(pcf.byte(accelerators + 4 + 3), w.constant ? 1U : 0U);
        EXPECT_EQ(*narrowest == *widest, w.constant);
        EXPECT_EQ(pcf.i16(accelerators + 4 + 20 + 4), *narrowest);
        EXPECT_EQ(pcf.i16(accelerators + 4 + 20 + 12 + 4), *widest);
    }
}

struct Load {
    const char *name;
    unsigned glyphs;   // large glyphs added
    unsigned perGlyph; // characters drawing each
    bool strike;       // whether it fits the budget
};

// The budget is one running total for the whole strike: a face of many
// large glyphs near its bound still gets its strike, one past it does not,
// and a small file whose characters draw one large glyph many times runs
// out, although each glyph alone fits. Each large glyph costs about 69 kB
// of a budget that grows 65 kB with it: the first face needs about 98.4% of
// its budget, the second 101.2%.
TEST_F(Rewritten, TheBudgetIsARunningTotal)
{
    const Load loads[] = {
        {"a large face within its budget", 240, 1, true},
        {"a larger face past its budget", 400, 1, false},
        {"a few characters drawing one large glyph", 1, 10, true},
        {"many characters drawing one large glyph", 1, 40, false},
    };
    for (const Load &l : loads) {
        SCOPED_TRACE(l.name);
        const Bytes file = withLargeGlyphs(parts, l.glyphs, l.perGlyph);
        const std::string strike = strikeOf(file, 11);
        EXPECT_LE(strike.size(), face::strikeBudget(file.size()));
        ASSERT_EQ(!strike.empty(), l.strike);
        if (l.strike) {
            const QRawFont font = fontOf(strike);
            EXPECT_EQ(advanceOf(font, 0x4E00), 256);
            EXPECT_EQ(advanceOf(font, U'A'), advanceOf(fontOf(strikeOf(installed, 11)), U'A'));
        }
        // The other strikes lack the large glyphs and fit.
        EXPECT_FALSE(strikeOf(file, 16).empty());
    }
}

struct Reach {
    const char *name;
    char32_t extra; // one more character, on the full stop's glyph; 0: none
    bool strike;
};

// The strike's character index holds 512 bytes for each 256 code points up
// to the highest character mapped, and they count toward the budget. With
// 330 large glyphs on U+4E00 to U+4F49 and the others below U+0100, the face
// fits its budget by about 62 kB: one more character at U+8000 adds 49 rows
// of the index (25 kB) and fits, one at U+FFFD adds 176 (90 kB) and does not.
TEST_F(Rewritten, TheCharacterIndexCountsTowardTheBudget)
{
    FaceParts low = parts;
    std::erase_if(low.chars, [](const auto &m) { return m.first >= 0x100; });
    const Reach reaches[] = {
        {"no character past the large glyphs'", 0, true},
        {"one more at U+8000", 0x8000, true},
        {"one more at U+FFFD", 0xFFFD, false},
    };
    for (const Reach &r : reaches) {
        SCOPED_TRACE(r.name);
        FaceParts reaching = low;
        if (r.extra != 0) {
            reaching.chars[r.extra] = parts.chars.at(U'.');
        }
        const std::string strike = strikeOf(withLargeGlyphs(reaching, 330, 1), 11);
        ASSERT_EQ(!strike.empty(), r.strike);
        if (r.strike && r.extra != 0) {
            EXPECT_NE(glyphOf(fontOf(strike), r.extra), 0U);
        }
    }
}

} // namespace
} // namespace tarnwell::test
