#pragma once

// The bold strike of the bitmap face "MS Sans Serif", made from the face
// file's own tables (cmap, maxp, EBLC, EBDT).
//
// In: the bytes of the face file, untrusted (a damaged or foreign file is an
// ordinary event), and the pixel size wanted. Out: a PCF font file in memory
// holding the bold strike, family "MS Sans Serif", weight Bold, made from
// the one-bit strike nearest that size; empty when the file has no usable
// character map or one-bit strike. Every bold glyph is the regular one ORed
// with itself one pixel to the right, and one pixel wider.
//
// Never throws. The work and the memory are bounded by a few times the
// file's size (strikeBudget); a file that would need more gives no strike.

#include <cstddef>
#include <span>
#include <string>

namespace tarnwell::face {

// The family the strike carries, as the face file names itself.
inline constexpr const char *family = "MS Sans Serif";

// The most bytes a strike made from a file of `fileSize` bytes may take, and
// the bound on the pixels inked and the bytes written while making it.
[[nodiscard]] constexpr std::size_t strikeBudget(std::size_t fileSize)
{
    return 8 * fileSize + (std::size_t{1} << 20);
}

[[nodiscard]] std::string boldStrike(std::span<const std::byte> file, int pixels) noexcept;

} // namespace tarnwell::face
