#pragma once

// The three calculators as data, indexed by tab: each one's fields and the
// procedure that runs it. The window pairs the table with its buttons, the
// command line with its words; tests, benchmarks and fuzz targets index it.

#include <array>
#include <cstdint>

#include "tarnwell/core.h"
#include "tarnwell/window.h"

namespace tarnwell {

struct Calculator {
    std::int16_t tab;    // the tab it stands on, and its index in calculators
    Field first;         // its fields are first .. first + fields - 1,
    int fields;          // in reading order
    void (Core::*run)(); // the Click of the tab's calculate button

    // Field k of this calculator, counted from 0.
    [[nodiscard]] constexpr Field field(int k) const
    {
        return static_cast<Field>(static_cast<int>(first) + k);
    }
};

inline constexpr std::array<Calculator, 3> calculators = {{
    {0, Field::Text1, 4, &Core::dividers},
    {1, Field::Text5, 2, &Core::seriesparallel},
    {2, Field::Text7, 2, &Core::parallel},
}};

static_assert(
    [] {
        int next = static_cast<int>(Field::Text1);
        for (std::size_t k = 0; k < calculators.size(); ++k) {
            const Calculator &c = calculators[k];
            if (c.tab != static_cast<std::int16_t>(k) || static_cast<int>(c.first) != next) {
                return false;
            }
            next += c.fields;
        }
        return next == static_cast<int>(Field::Text8) + 1;
    }(),
    "indexed by tab, the fields Text1 to Text8 each used once in order");

} // namespace tarnwell
