#pragma once

// The calculators as data, one row each, indexed by tab: everything that
// makes a calculator, from its command-line word to its sheet's titles. The
// window, the command line, the tests, benchmarks and fuzz targets read this
// table; whatever needs one entry per calculator or per field is sized from it.
// The texts are the program's own, misspellings ("calulated") kept on purpose.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tarnwell/core.h"
#include "tarnwell/window.h"

namespace tarnwell {

// The most fields one calculator reads.
inline constexpr std::size_t maxFields = 4;

// The title rows of a tab's sheet.
struct Titles {
    std::string_view first;  // row 0, followed by the first value
    std::string_view second; // row 1, followed by the second; empty: not written
};

struct Calculator {
    std::string_view word;     // tarnwell-cli's name for it
    std::string_view synopsis; // what --help says its texts are
    std::string_view caption;  // its tab's caption
    // The prompt over each of its fields, in reading order; the rest empty.
    std::array<std::string_view, maxFields> prompts;
    // Each field in plain words, as the screen reader tells a stop on it.
    std::array<std::string_view, maxFields> heard;
    // Each field's short name, as a column of tarnwell-cli --batch names it.
    std::array<std::string_view, maxFields> columns;
    // Each field as a written reason names it (the parts, the command line)
    // where that differs from heard; else empty.
    std::array<std::string_view, maxFields> written{};
    std::string_view button;    // its calculate button, whose Click runs it
    std::string_view calculate; // the button's caption, "&" before the access key
    Titles titles;
    Procedure run;

    // Numbered from the rows before it (see numbered below).
    std::int16_t tab = 0; // the tab it stands on, and its index in calculators
    Field first{};        // its fields are first .. first + fields - 1,
    int fields = 0;       // in reading order

    // Field k of this calculator, counted from 0.
    [[nodiscard]] constexpr Field field(int k) const
    {
        return static_cast<Field>(static_cast<int>(first) + k);
    }
};

// The procedures of the calculators (calculators.cpp): each reads its fields,
// stores into the window variables and hands r1 and r2 to results, or gives
// where it stopped.
namespace procedures {
Stop dividers(Calculation &c);
Stop seriesparallel(Calculation &c);
Stop parallel(Calculation &c);
} // namespace procedures

namespace detail {
// Gives each row its tab and its fields: the fields are numbered from Text1
// on, in the order of the rows.
template <std::size_t N>
constexpr std::array<Calculator, N> numbered(std::array<Calculator, N> rows)
{
    int next = static_cast<int>(Field::Text1);
    for (std::size_t k = 0; k < N; ++k) {
        Calculator &c = rows[k];
        c.tab = static_cast<std::int16_t>(k);
        c.first = static_cast<Field>(next);
        while (c.fields < static_cast<int>(maxFields) &&
               !c.prompts[static_cast<std::size_t>(c.fields)].empty()) {
            ++c.fields;
        }
        next += c.fields;
    }
    return rows;
}
} // namespace detail

inline constexpr auto calculators = detail::numbered(std::array{
    Calculator{
        .word = "dividers",
        .synopsis = "desired load R1 + R2, Vin, Vout, load current",
        .caption = "Dividers",
        .prompts = {"Enter desired load R1 + R2", "Enter input voltage Vin",
                    "Enter output voltage Vout", "Enter load current at Vout"},
        .heard = {"the desired load", "Vin", "Vout", "the load current"},
        .columns = {"total", "vin", "vout", "load"},
        .button = "Command1",
        .calculate = "C&alculate",
        .titles = {"R1 calulated value= ", "R2 calulated value= "},
        .run = procedures::dividers,
    },
    Calculator{
        .word = "series",
        .synopsis = "two resistor values",
        .caption = "Series/Parallel",
        .prompts = {"Enter a Resistor value", "Enter a Resistor value"},
        .heard = {"the first resistor", "the second resistor"},
        .columns = {"ra", "rb"},
        .written = {"the first value", "the second value"},
        .button = "Command3",
        .calculate = "&Calculate",
        .titles = {"R1 calculated series value= ", "R2 calculated parallel value= "},
        .run = procedures::seriesparallel,
    },
    Calculator{
        .word = "parallel",
        .synopsis = "desired value, known value",
        .caption = "Parallel",
        .prompts = {"Enter desired Value", "Enter known value"},
        .heard = {"the desired value", "the known value"},
        .columns = {"desired", "known"},
        .button = "Command4",
        .calculate = "Cal&culate",
        .titles = {"R1 calculated value= ", {}},
        .run = procedures::parallel,
    },
});

// Every field of every calculator: Text1 .. Text<fieldCount>.
inline constexpr int fieldCount = [] {
    int count = 0;
    for (const Calculator &c : calculators) {
        count += c.fields;
    }
    return count;
}();

static_assert(
    [] {
        for (const Calculator &c : calculators) {
            if (c.fields == 0 || c.word.empty() || c.caption.empty() || c.button.empty() ||
                c.calculate.find('&') == std::string_view::npos || c.titles.first.empty()) {
                return false;
            }
            for (int k = 0; k < c.fields; ++k) {
                if (c.heard[static_cast<std::size_t>(k)].empty()) {
                    return false;
                }
            }
        }
        return static_cast<int>(Field::Text8) <= fieldCount;
    }(),
    "every calculator has fields, each with its words, a word, a tab, a button with an access key "
    "and a title, and Text1 to Text8 all belong to one");

// A column of a batch names one field of one calculator: each name once.
static_assert(
    [] {
        for (const Calculator &c : calculators) {
            for (int k = 0; k < c.fields; ++k) {
                const std::string_view name = c.columns[static_cast<std::size_t>(k)];
                if (name.empty()) {
                    return false;
                }
                for (const Calculator &d : calculators) {
                    for (int j = 0; j < d.fields; ++j) {
                        if ((d.tab != c.tab || j != k) &&
                            d.columns[static_cast<std::size_t>(j)] == name) {
                            return false;
                        }
                    }
                }
            }
        }
        return true;
    }(),
    "every field has a column name of its own");

// The tab of the calculator whose fields include `field`, or -1. (An index,
// not a pointer: under the sanitizers a pointer into the table compared
// with null is no constant.)
[[nodiscard]] constexpr int tabOfField(Field field)
{
    const int number = static_cast<int>(field);
    for (const Calculator &c : calculators) {
        const int first = static_cast<int>(c.first);
        if (number >= first && number < first + c.fields) {
            return c.tab;
        }
    }
    return -1;
}

// The prompt that names `field`.
[[nodiscard]] constexpr std::string_view promptOf(Field field)
{
    const int tab = tabOfField(field);
    if (tab < 0) {
        return {};
    }
    const Calculator &c = calculators[static_cast<std::size_t>(tab)];
    return c.prompts[static_cast<std::size_t>(static_cast<int>(field) - static_cast<int>(c.first))];
}

// Whether the sheet of a tab shows the second value: its title and sections.
// Any tab that is not a calculator's writes no title row.
[[nodiscard]] constexpr bool showsSecond(std::int16_t tab)
{
    return tab >= 0 && tab < static_cast<std::int16_t>(calculators.size()) &&
           !calculators[static_cast<std::size_t>(tab)].titles.second.empty();
}

} // namespace tarnwell
