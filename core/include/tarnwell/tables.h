#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tarnwell {

// E24 (5%) and E96 (1%) preferred values of one decade, as whole mantissas:
// E24 value x 10 and E96 value x 100 (IEC 60063).
inline constexpr std::array<std::int16_t, 24> e24 = {
    10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91,
};
inline constexpr std::array<std::int16_t, 96> e96 = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976,
};

// Entries are used from index 1; index 0 and the slots past the last value stay 0.
inline constexpr int std5Last = 177; // 1 ohm .. 22 Mohm
inline constexpr int std1Last = 481; // 10 ohm .. 1 Mohm

struct Tables {
    std::array<float, 201> std5{};
    std::array<float, 501> std1{};
};

// The two series of the sheet: E24 is std5, E96 is std1.
enum class Series : std::uint8_t { E24, E96 };

// The filled entries of a series' table, 1 .. last.
[[nodiscard]] inline std::span<const float> entries(const Tables &tables, Series series)
{
    return series == Series::E24 ? std::span<const float>(tables.std5).subspan(1, std5Last)
                                 : std::span<const float>(tables.std1).subspan(1, std1Last);
}

// Writes std5 entries 1..177, then std1 entries 1..481, in ascending order.
void filltables(Tables &tables);

} // namespace tarnwell
