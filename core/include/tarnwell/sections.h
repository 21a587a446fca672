#pragma once

// The result sheet as data: the four sections of closest standard values, in
// the order results writes them (each calculator's title rows stand in its row
// of calculators.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tarnwell/tables.h"

namespace tarnwell {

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
