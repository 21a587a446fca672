// The bold strike of the face module: its glyphs against the regular face as
// Qt draws it, damaged face files, and the program starting with them.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "sfnt_builder.h"
#include "tarnwell/strike.h"

// Counts the bytes live on the thread that asks, to bound what making a
// strike allocates. Each block carries its size in front of it.
namespace {
thread_local bool counting = false;
thread_local std::size_t live = 0;
thread_local std::size_t peak = 0;
constexpr std::size_t header = alignof(std::max_align_t);
} // namespace

void *operator new(std::size_t n)
{
    auto *block = static_cast<unsigned char *>(std::malloc(n + header));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t *>(block) = n;
    if (counting) {
        live += n;
        peak = std::max(peak, live);
    }
    return block + header;
}

void operator delete(void *p) noexcept
{
    if (p == nullptr) {
        return;
    }
    auto *block = static_cast<unsigned char *>(p) - header;
    if (counting) {
        live -= std::min(live, *reinterpret_cast<std::size_t *>(block));
    }
    std::free(block);
}

void operator delete(void *p, std::size_t /*n*/) noexcept
{
    operator delete(p);
}

// The other forms go through the two above, so every block has its header
// (a sanitizer's own forms would hand out blocks without one).
void *operator new[](std::size_t n)
{
    return operator new(n);
}

void *operator new(std::size_t n, const std::nothrow_t & /*tag*/) noexcept
{
    try {
        return operator new(n);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void *operator new[](std::size_t n, const std::nothrow_t &tag) noexcept
{
    return operator new(n, tag);
}

void operator delete[](void *p) noexcept
{
    operator delete(p);
}

void operator delete[](void *p, std::size_t /*n*/) noexcept
{
    operator delete(p);
}

void operator delete(void *p, const std::nothrow_t & /*tag*/) noexcept
{
    operator delete(p);
}

void operator delete[](void *p, const std::nothrow_t & /*tag*/) noexcept
{
    operator delete(p);
}

namespace {

using Bytes = std::vector<std::byte>;

constexpr int pixels = 11;

using tarnwell::test::installedFace;

QByteArray qbytes(const std::string &s)
{
    return {s.data(), static_cast<qsizetype>(s.size())};
}

QByteArray qbytes(const Bytes &b)
{
    return {reinterpret_cast<const char *>(b.data()), static_cast<qsizetype>(b.size())};
}

// The strike, with the peak of the bytes allocated while making it.
struct Made {
    std::string strike;
    std::size_t peak;
};

Made make(const Bytes &file)
{
    live = 0;
    peak = 0;
    counting = true;
    std::string strike = tarnwell::face::boldStrike(file, pixels);
    counting = false;
    return {std::move(strike), peak};
}

// Pixels set by a row of glyphs, keyed by column, rows counted from the
// baseline at `baseline`.
class Canvas {
  public:
    Canvas(int width, int height, int baseline)
        : width_(width), height_(height), baseline_(baseline),
          ink_(static_cast<std::size_t>(width * height))
    {
    }
    // Sets the glyph's ink with its left edge at `pen`, and again `copies`
    // pixels further right for each copy.
    void draw(const QRawFont &font, quint32 glyph, int pen, int copies)
    {
        const QImage image = font.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
        const QRectF box = font.boundingRect(glyph);
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] < 128) {
                    continue;
                }
                for (int copy = 0; copy <= copies; ++copy) {
                    set(pen + static_cast<int>(box.x()) + x + copy,
                        baseline_ + static_cast<int>(box.y()) + y);
                }
            }
        }
    }
    [[nodiscard]] bool at(int x, int y) const
    {
        return ink_[static_cast<std::size_t>(y * width_ + x)] != 0;
    }
    [[nodiscard]] int height() const { return height_; }

  private:
    void set(int x, int y)
    {
        if (x >= 0 && x < width_ && y >= 0 && y < height_) {
            ink_[static_cast<std::size_t>(y * width_ + x)] = 1;
        }
    }
    int width_;
    int height_;
    int baseline_;
    std::vector<unsigned char> ink_;
};

quint32 glyphOf(const QRawFont &font, char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    return glyphs.size() == 1 ? glyphs.front() : 0;
}

int advanceOf(const QRawFont &font, quint32 glyph)
{
    return static_cast<int>(font.advancesForGlyphIndexes(QList<quint32>{glyph}).front().x());
}

// Every character of the face, drawn in a row in bold: each glyph is the
// regular one and its copy one pixel to the right, in a cell one pixel wider
// than the regular advance (a soft hyphen and U+009C take one pixel, the soft
// hyphen drawn nothing). Both fonts are read by Qt (FreeType), so this
// compares the strike with the face as Qt draws it.
TEST(BoldStrike, EachGlyphIsTheRegularOneSetTwiceOnePixelApart)
{
    const Bytes face = installedFace();
    if (face.empty()) {
        GTEST_SKIP() << "the face file is not installed";
    }
    const std::string strike = tarnwell::face::boldStrike(face, pixels);
    ASSERT_FALSE(strike.empty());
    const QRawFont regular(qbytes(face), pixels);
    const QRawFont bold(qbytes(strike), pixels);
    ASSERT_TRUE(regular.isValid());
    ASSERT_TRUE(bold.isValid());
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_EQ(bold.familyName(), QLatin1String(tarnwell::face::family));

    struct Char {
        char32_t c;
        quint32 regular;
        quint32 bold;
        int width; // of the cell
    };
    std::vector<Char> chars;
    int total = 0;
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const quint32 r = glyphOf(regular, c);
        const quint32 b = glyphOf(bold, c);
        if (r == 0) {
            EXPECT_EQ(b, 0U) << "U+" << std::hex << unsigned{c} << " is not in the face";
            continue;
        }
        ASSERT_NE(b, 0U) << "U+" << std::hex << unsigned{c} << " is missing from the strike";
        const bool special = c == 0x00AD || c == 0x009C;
        const int width = special ? 1 : advanceOf(regular, r) + 1;
        EXPECT_EQ(advanceOf(bold, b), width) << "advance of U+" << std::hex << unsigned{c};
        chars.push_back({c, r, b, width});
        total += width;
    }
    ASSERT_GT(chars.size(), 190U); // the face's Latin-1 part at least

    const int margin = 16;
    Canvas expected(total + 2 * margin, 40, 24);
    Canvas actual(total + 2 * margin, 40, 24);
    int pen = margin;
    for (const Char &c : chars) {
        if (c.c != 0x00AD) {
            expected.draw(regular, c.regular, pen, 1);
        }
        actual.draw(bold, c.bold, pen, 0);
        pen += c.width;
    }
    // Compared cell by cell, so a failure names its character.
    pen = margin;
    for (const Char &c : chars) {
        int wrong = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = pen; x < pen + c.width; ++x) {
                wrong += expected.at(x, y) != actual.at(x, y) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels wrong in the cell of U+" << std::hex << unsigned{c.c};
        pen += c.width;
    }
}

// Offsets into the installed face, for building damaged copies.
std::size_t u32(const Bytes &b, std::size_t at)
{
    return std::to_integer<std::size_t>(b.at(at)) << 24 |
           std::to_integer<std::size_t>(b.at(at + 1)) << 16 |
           std::to_integer<std::size_t>(b.at(at + 2)) << 8 |
           std::to_integer<std::size_t>(b.at(at + 3));
}

void put32(Bytes &b, std::size_t at, std::uint32_t v)
{
    for (std::size_t k = 0; k < 4; ++k) {
        b.at(at + k) = static_cast<std::byte>(v >> (24 - 8 * k));
    }
}

void put16(Bytes &b, std::size_t at, unsigned v)
{
    b.at(at) = static_cast<std::byte>(v >> 8);
    b.at(at + 1) = static_cast<std::byte>(v);
}

void append16(Bytes &b, unsigned v)
{
    b.push_back(static_cast<std::byte>(v >> 8));
    b.push_back(static_cast<std::byte>(v));
}

// The directory record of table `tag`.
std::size_t record(const Bytes &b, const char (&tag)[5])
{
    const std::size_t tables = u32(b, 4) >> 16;
    for (std::size_t k = 0; k < tables; ++k) {
        const std::size_t at = 12 + 16 * k;
        if (std::equal(tag, tag + 4, reinterpret_cast<const char *>(b.data()) + at)) {
            return at;
        }
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

std::size_t tableAt(const Bytes &b, const char (&tag)[5])
{
    return u32(b, record(b, tag) + 8);
}

std::size_t numSizes(const Bytes &b)
{
    return u32(b, tableAt(b, "EBLC") + 4);
}

Bytes truncated(const Bytes &face, std::size_t keep)
{
    return {face.begin(), face.begin() + static_cast<std::ptrdiff_t>(keep)};
}

// A new format-4 cmap of `segments` segments, each mapping U+0020 to
// U+FFFE onto themselves, appended to the file; maxp claims 65,535 glyphs.
Bytes overlappingSegments(Bytes face, std::size_t segments)
{
    const std::size_t at = face.size();
    append16(face, 0); // version
    append16(face, 1); // one subtable
    append16(face, 3);
    append16(face, 1);
    face.insert(face.end(), {std::byte{0}, std::byte{0}, std::byte{0}, std::byte{12}});
    append16(face, 4);
    append16(face, static_cast<unsigned>((16 + 8 * segments) & 0xFFFFU));
    append16(face, 0);
    append16(face, static_cast<unsigned>(2 * segments));
    for (int k = 0; k < 3; ++k) {
        append16(face, 0); // search hints, unused
    }
    for (std::size_t s = 0; s < segments; ++s) {
        append16(face, 0xFFFE); // ends
    }
    append16(face, 0);
    for (std::size_t s = 0; s < segments; ++s) {
        append16(face, 0x20); // starts
    }
    for (std::size_t s = 0; s < 2 * segments; ++s) {
        append16(face, 0); // deltas, then offsets
    }
    const std::size_t cmap = record(face, "cmap");
    put32(face, cmap + 8, static_cast<std::uint32_t>(at));
    put32(face, cmap + 12, static_cast<std::uint32_t>(face.size() - at));
    put16(face, tableAt(face, "maxp") + 4, 0xFFFF);
    return face;
}

struct Damage {
    const char *name;
    std::function<Bytes(const Bytes &)> make;
};

const std::vector<Damage> damages = {
    {"empty", [](const Bytes &) { return Bytes{}; }},
    {"only the header", [](const Bytes &f) { return truncated(f, 12); }},
    {"cut in the directory", [](const Bytes &f) { return truncated(f, 100); }},
    {"cut at a tenth", [](const Bytes &f) { return truncated(f, f.size() / 10); }},
    {"cut in half", [](const Bytes &f) { return truncated(f, f.size() / 2); }},
    {"cut before its end", [](const Bytes &f) { return truncated(f, f.size() - 100); }},
    {"garbage",
     [](const Bytes &f) {
         std::mt19937 random(9);
         Bytes b(f.size());
         for (std::byte &x : b) {
             x = static_cast<std::byte>(random());
         }
         return b;
     }},
    {"garbage after a true directory",
     [](const Bytes &f) {
         std::mt19937 random(10);
         Bytes b = f;
         for (std::size_t k = 12 + 16 * (u32(f, 4) >> 16); k < b.size(); ++k) {
             b[k] = static_cast<std::byte>(random());
         }
         return b;
     }},
    {"line height below zero",
     [](const Bytes &f) {
         Bytes b = f;
         for (std::size_t k = 0; k < numSizes(f); ++k) {
             b.at(tableAt(f, "EBLC") + 8 + 48 * k + 17) = std::byte{20};
         }
         return b;
     }},
    {"index subtables beyond counting",
     [](const Bytes &f) {
         Bytes b = f;
         for (std::size_t k = 0; k < numSizes(f); ++k) {
             put32(b, tableAt(f, "EBLC") + 8 + 48 * k + 8, 0xFFFFFFFF);
         }
         return b;
     }},
    {"sizes beyond counting",
     [](const Bytes &f) {
         Bytes b = f;
         put32(b, tableAt(f, "EBLC") + 4, 0xFFFFFFFF);
         return b;
     }},
    {"32,767 overlapping segments", [](const Bytes &f) { return overlappingSegments(f, 32767); }},
    {"8,000 overlapping segments", [](const Bytes &f) { return overlappingSegments(f, 8000); }},
};

// Each damaged file gives no strike, or a strike within the bound the
// header states, and making it never holds more than twice that bound.
TEST(BoldStrike, DamagedFilesStayWithinTheirBound)
{
    const Bytes face = installedFace();
    if (face.empty()) {
        GTEST_SKIP() << "the face file is not installed";
    }
    const Made whole = make(face);
    ASSERT_FALSE(whole.strike.empty());
    EXPECT_LE(whole.peak, 2 * tarnwell::face::strikeBudget(face.size()));
    for (const Damage &damage : damages) {
        SCOPED_TRACE(damage.name);
        const Bytes file = damage.make(face);
        const Made made = make(file);
        const std::size_t bound = tarnwell::face::strikeBudget(file.size());
        EXPECT_LE(made.strike.size(), bound);
        EXPECT_LE(made.peak, 2 * bound);
        if (!made.strike.empty()) {
            // What it gives is a font Qt reads.
            EXPECT_TRUE(QRawFont(qbytes(made.strike), pixels).isValid());
        }
    }
    // Two of the faults found by hand leave no usable strike; a count of
    // sizes beyond the table's end is read as far as the table goes.
    for (const std::size_t k : {8U, 9U}) {
        SCOPED_TRACE(damages.at(k).name);
        EXPECT_TRUE(make(damages.at(k).make(face)).strike.empty());
    }
    EXPECT_EQ(make(damages.at(10).make(face)).strike, whole.strike);
}

// The program with a damaged or missing face file opens its window and runs
// until it is stopped (an abort before the window ended it at once).
TEST(FaceFile, ProgramStartsWithADamagedOrMissingFace)
{
    const Bytes face = installedFace();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::vector<std::pair<std::string, QString>> setups = {
        {"missing", dir.filePath(QStringLiteral("none.ttf"))}};
    if (!face.empty()) {
        for (const std::size_t k : {0U, 4U, 8U, 9U, 11U}) {
            const QString path = dir.filePath(QStringLiteral("damaged-%1.ttf").arg(k));
            QFile out(path);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(qbytes(damages.at(k).make(face)));
            setups.emplace_back(damages.at(k).name, path);
        }
    }
    for (const auto &[name, path] : setups) {
        SCOPED_TRACE(name);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TARNWELL_FACE_FILE"), path);
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(TARNWELL_PROGRAM), {});
        ASSERT_TRUE(program.waitForStarted());
        // Still running after two seconds: the window opened and waits.
        EXPECT_FALSE(program.waitForFinished(2000)) << "ended with status " << program.exitCode();
        program.kill();
        program.waitForFinished();
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Qt only reads fonts here: no display needed, also when CTest lists the tests.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
