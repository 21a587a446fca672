#pragma once

// The five standard resistor series a part can be bought in (IEC 60063),
// each over the range its sheet table spans. E24 and E96 are the sheet's own
// mantissas; E12 and E48 are every other of them; E192 is written out. The
// values are the decimals as written (44.2, not the single 44.2000008 the
// sheet's tables hold), so every parts figure is computed from the part.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tarnwell/tables.h"

namespace tarnwell {

enum class Eseries : std::uint8_t { E12, E24, E48, E96, E192 };

namespace detail {

template <std::size_t N, std::size_t D>
constexpr std::array<std::int16_t, N> everyOther(const std::array<std::int16_t, D> &decade)
{
    static_assert(2 * N == D);
    std::array<std::int16_t, N> out{};
    for (std::size_t k = 0; k < N; ++k) {
        out[k] = decade[2 * k];
    }
    return out;
}

// The value m x 10^e as written: the double nearest the decimal (one
// correctly rounded division below e = 0, exact products above).
constexpr double preferred(int mantissa, int exponent)
{
    double scale = 1.0;
    for (int k = 0; k < (exponent < 0 ? -exponent : exponent); ++k) {
        scale *= 10.0;
    }
    const double value = mantissa;
    return exponent < 0 ? value / scale : value * scale;
}

// The first `count` values of the series, from the decade's first mantissa
// divided by ten (1 ohm for two digits, 10 ohm for three) upward.
template <std::size_t N, std::size_t D>
constexpr std::array<double, N> spread(const std::array<std::int16_t, D> &decade)
{
    std::array<double, N> out{};
    for (std::size_t k = 0; k < N; ++k) {
        out[k] = preferred(decade[k % D], static_cast<int>(k / D) - 1);
    }
    return out;
}

} // namespace detail

inline constexpr std::array<std::int16_t, 12> e12 = detail::everyOther<12>(e24);
inline constexpr std::array<std::int16_t, 48> e48 = detail::everyOther<48>(e96);

// E192 x 100. IEC 60063 departs from rounding 10^(k/192) once: 920, not 919.
inline constexpr std::array<std::int16_t, 192> e192 = {
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988,
};

// 1 ohm to 22 Mohm for the two-digit series, 10 ohm to 1 Mohm for the others.
inline constexpr auto e12Values = detail::spread<7 * 12 + 5>(e12);
inline constexpr auto e24Values = detail::spread<std5Last>(e24);
inline constexpr auto e48Values = detail::spread<5 * 48 + 1>(e48);
inline constexpr auto e96Values = detail::spread<std1Last>(e96);
inline constexpr auto e192Values = detail::spread<5 * 192 + 1>(e192);

struct StandardSeries {
    Eseries id;
    std::string_view name;
    double tolerance;               // each part lies within value x (1 +- tolerance)
    std::string_view percent;       // the tolerance as written
    int digits;                     // significant digits of its values
    std::span<const double> values; // ascending
};

// Indexed by Eseries.
inline constexpr std::array<StandardSeries, 5> standardSeries = {{
    {Eseries::E12, "E12", 0.10, "10 %", 2, e12Values},
    {Eseries::E24, "E24", 0.05, "5 %", 2, e24Values},
    {Eseries::E48, "E48", 0.02, "2 %", 3, e48Values},
    {Eseries::E96, "E96", 0.01, "1 %", 3, e96Values},
    {Eseries::E192, "E192", 0.005, "0.5 %", 3, e192Values},
}};

[[nodiscard]] constexpr const StandardSeries &standard(Eseries id)
{
    return standardSeries[static_cast<std::size_t>(id)];
}

} // namespace tarnwell
