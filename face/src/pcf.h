#pragma once

// A PCF file, the X server's binary form of a bitmap font, written in memory.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::face::detail {

// The table types of a PCF file that FreeType needs.
enum class PcfTable : unsigned {
    Properties = 1,
    Metrics = 4,
    Bitmaps = 8,
    Encodings = 32,
    BdfAccelerators = 256,
};

// Writes the header and its table of contents, then each table through
// table(), which records where it lies. Every table is written least
// significant byte and bit first, rows padded to whole bytes.
class PcfWriter {
  public:
    // `tables` is how many tables will follow.
    PcfWriter(std::size_t tables, std::size_t expectedSize);

    // Writes one table: `write` appends its body after the format word.
    template <typename Write> void table(PcfTable type, Write &&write)
    {
        align();
        const std::size_t start = data_.size();
        i32(0); // the table's format: byte and bit order least first, byte padding
        write(*this);
        record(type, start);
    }

    void u8(unsigned v) { data_.push_back(static_cast<char>(v & 0xFFU)); }
    void i16(int v);
    void i32(long long v);
    void bytes(std::string_view s) { data_.append(s); }
    // Appends `n` bytes of `fill` and gives where they start.
    std::size_t reserveBytes(std::size_t n, char fill);
    char &at(std::size_t k) { return data_[k]; }
    void align();
    // A glyph's metrics as PCF stores them.
    void metric(int width, int ascent, int descent);

    [[nodiscard]] std::string take() { return std::move(data_); }

  private:
    void record(PcfTable type, std::size_t start);
    void patch32(std::size_t at, unsigned long long v);

    std::string data_;
    std::size_t toc_ = 0;
    std::size_t written_ = 0;
    std::size_t tables_ = 0;
};

} // namespace tarnwell::face::detail
