#pragma once

// Bounds-checked big-endian reads from a face file and its table directory.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnwell::face::detail {

// A run of bytes of the file. A read past its end gives 0, so a damaged file
// yields fewer glyphs rather than a crash.
class Bytes {
  public:
    Bytes() = default;
    explicit Bytes(std::span<const std::byte> data) : data_(data) {}

    [[nodiscard]] std::size_t size() const { return data_.size(); }
    [[nodiscard]] bool empty() const { return data_.empty(); }
    // Whether `n` bytes from `at` lie inside.
    [[nodiscard]] bool holds(std::size_t at, std::size_t n) const
    {
        return at <= data_.size() && n <= data_.size() - at;
    }
    // The bytes from `at`, at most `n` of them; empty past the end.
    [[nodiscard]] Bytes part(std::size_t at, std::size_t n = SIZE_MAX) const
    {
        if (at >= data_.size()) {
            return {};
        }
        return Bytes(data_.subspan(at, n < data_.size() - at ? n : data_.size() - at));
    }

    [[nodiscard]] unsigned u8(std::size_t at) const
    {
        return at < data_.size() ? std::to_integer<unsigned>(data_[at]) : 0U;
    }
    [[nodiscard]] int s8(std::size_t at) const { return static_cast<std::int8_t>(u8(at)); }
    [[nodiscard]] unsigned u16(std::size_t at) const
    {
        return holds(at, 2) ? u8(at) << 8 | u8(at + 1) : 0U;
    }
    [[nodiscard]] std::uint32_t u32(std::size_t at) const
    {
        return holds(at, 4) ? std::uint32_t{u16(at)} << 16 | u16(at + 2) : 0U;
    }

  private:
    std::span<const std::byte> data_;
};

// The table `tag` of the file (four letters), cut to the file; empty when
// the file has none.
[[nodiscard]] inline Bytes table(const Bytes &file, const char (&tag)[5])
{
    const std::uint32_t wanted = std::uint32_t{static_cast<unsigned char>(tag[0])} << 24 |
                                 std::uint32_t{static_cast<unsigned char>(tag[1])} << 16 |
                                 std::uint32_t{static_cast<unsigned char>(tag[2])} << 8 |
                                 std::uint32_t{static_cast<unsigned char>(tag[3])};
    // At most 65,535 records, and none past the end of the file.
    for (std::size_t k = 0, n = file.u16(4); k < n && file.holds(12 + 16 * k, 16); ++k) {
        const std::size_t record = 12 + 16 * k;
        if (file.u32(record) == wanted) {
            return file.part(file.u32(record + 8), file.u32(record + 12));
        }
    }
    return {};
}

} // namespace tarnwell::face::detail
