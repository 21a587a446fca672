#pragma once

// The result sheet as data: the title rows of each tab and the four sections
// of closest standard values, in the order results writes them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tarnwell/tables.h"

namespace tarnwell {

struct Titles {
    std::string_view first;  // row 0, followed by the first value
    std::string_view second; // row 1, followed by the second; empty: not written
};

// Indexed by tab; any other tab writes no title row.
inline constexpr std::array<Titles, 3> titles = {{
    {"R1 calulated value= ", "R2 calulated value= "},
    {"R1 calculated series value= ", "R2 calculated parallel value= "},
    {"R1 calculated value= ", {}},
}};

// Which of the two values handed to results a section searches.
enum class Value : std::uint8_t { R1, R2 };

struct Section {
    int header; // the header row and its text
    std::string_view text;
    Value value;
    Series series;
    double factor; // the tolerance window is [n - factor n, n + factor n]
    int below;     // the rows of the nearest entry on each side
    int above;
};

inline constexpr std::array<Section, 4> sections = {{
    {3, "The closest 5% values for R1 are:", Value::R1, Series::E24, 0.06, 4, 5},
    {7, "The closest 5% values for R2 are:", Value::R2, Series::E24, 0.06, 8, 9},
    {11, "The closest 1% values for R1 are:", Value::R1, Series::E96, 0.02, 12, 13},
    {15, "The closest 1% values for R2 are:", Value::R2, Series::E96, 0.02, 16, 17},
}};

// Whether the sheet of a tab shows the second value: its title and sections.
[[nodiscard]] constexpr bool showsSecond(std::int16_t tab)
{
    return tab >= 0 && tab < static_cast<std::int16_t>(titles.size()) &&
           !titles[static_cast<std::size_t>(tab)].second.empty();
}

// A table entry shown in a below or above row, and its distance from the value.
struct Entry {
    double value;
    double distance;
};

// What one section's search finds for a value n.
struct Nearest {
    double low;                 // n - factor n
    double high;                // n + factor n
    std::optional<Entry> below; // the largest entry in [low, n]
    std::optional<Entry> above; // the smallest entry in [n, high]
};

[[nodiscard]] Nearest nearest(double n, const Section &section, const Tables &tables);

} // namespace tarnwell
