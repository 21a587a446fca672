#pragma once

// Where a calculator run stopped short of results, and every wording of each
// stop in one table: the command line's JSON word, the plain reason the parts
// and the command line give, and what the screen reader speaks. A new stop is
// its enumerator and its row; the compiler refuses a table that misses one.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tarnwell/window.h"

namespace tarnwell {

struct Calculator;
class WindowOps;

// TriZero .. SvZero: one of the zero tests. I, R1, R2: the formula for that
// value has no finite result (a zero divisor, an overflow, a reciprocal of sv
// beyond the single range). TextNRange, last, one per field (a field beyond
// Text8 follows Text8Range): the field's number does not fit where it is
// stored (a double; sv a single). A calculator's own stops go before
// Text1Range. r1 holds this run's value after None or R2.
enum class Stop : std::uint8_t {
    None, // results ran
    TriZero,
    TviZero,
    VoutZero,
    FvZero,
    SvZero,
    I,
    R1,
    R2,
    Text1Range,
    Text2Range,
    Text3Range,
    Text4Range,
    Text5Range,
    Text6Range,
    Text7Range,
    Text8Range,
};

// The stop of a field whose number does not fit.
[[nodiscard]] constexpr Stop rangeStop(Field field)
{
    return static_cast<Stop>(static_cast<int>(Stop::Text1Range) + static_cast<int>(field) -
                             static_cast<int>(Field::Text1));
}

// Whether a run that ended in `stop` computed r1, and r2, this time.
[[nodiscard]] constexpr bool computedR1(Stop stop)
{
    return stop == Stop::None || stop == Stop::R2;
}
[[nodiscard]] constexpr bool computedR2(Stop stop)
{
    return stop == Stop::None;
}

// Which field a stop is about.
enum class About : std::uint8_t {
    Nothing,
    Zero,     // the zero test of the calculator's field `field` (counted from 0)
    OwnField, // a range stop: the field it was raised for
};

// The wordings of one stop. In them "{field}" stands for the field's name on
// the window ("Text5"), "{plain}" for the field as a written reason names it,
// "{heard}" for its spoken words, both from the calculator's row.
struct StopWording {
    Stop stop; // the row's own stop, so that no row stands in another's place
    About about;
    int field;               // for About::Zero
    std::string_view word;   // tarnwell-cli --json's "stopped"; names no calculator's words
    std::string_view reason; // why there are no parts, in the parts and on the command line
    std::string_view spoken; // the screen reader, before what became of the sheet
};

// Indexed by Stop; the last row stands for every range stop.
inline constexpr auto stopTable = std::to_array<StopWording>({
    {Stop::None, About::Nothing, 0, {}, {}, {}},
    {Stop::TriZero, About::Zero, 0, "tri is zero", "{plain} is zero", "{heard} is zero"},
    {Stop::TviZero, About::Zero, 1, "tvi is zero", "{plain} is zero", "{heard} is zero"},
    {Stop::VoutZero, About::Zero, 2, "vout is zero", "{plain} is zero", "{heard} is zero"},
    {Stop::FvZero, About::Zero, 0, "fv is zero", "{plain} is zero", "{heard} is zero"},
    {Stop::SvZero, About::Zero, 1, "sv is zero", "{plain} is zero", "{heard} is zero"},
    {Stop::I, About::Nothing, 0, "no finite i", "Vin / desired load has no finite value",
     "the current has no finite value"},
    {Stop::R1, About::Nothing, 0, "no finite r1", "R1 has no finite value",
     "R1 has no finite value"},
    {Stop::R2, About::Nothing, 0, "no finite r2", "R2 has no finite value",
     "R2 has no finite value"},
    {Stop::Text1Range, About::OwnField, 0, "{field} out of range",
     "{field} holds a number out of range", "{heard} is out of range"},
});

// What the screen reader says of the sheet after a stop, and of a field that
// a zero test read as zero without a number in it.
inline constexpr std::string_view sheetKept = "the sheet keeps the previous result";
inline constexpr std::string_view sheetBlanked = "no value calculated";
inline constexpr std::string_view heardEmpty = "{heard} is empty: read as zero";
inline constexpr std::string_view heardNoNumber = "{heard} \"{text}\" has no number: read as zero";
// A text longer than this is not repeated ("Vout has no number").
inline constexpr std::size_t heardTextLimit = 20;
inline constexpr std::string_view heardLongNoNumber = "{heard} has no number: read as zero";

// Why a run has no parts when no stop is the reason.
inline constexpr std::string_view noCalculator = "no calculator on this tab";
inline constexpr std::string_view noParts = "this calculator has no standard parts";

namespace detail {
constexpr bool wordingsComplete()
{
    for (std::size_t k = 0; k < stopTable.size(); ++k) {
        const StopWording &w = stopTable[k];
        const bool named = w.about != About::Nothing;
        const auto names = [](std::string_view text) {
            return text.find("{plain}") != std::string_view::npos ||
                   text.find("{heard}") != std::string_view::npos ||
                   text.find("{field}") != std::string_view::npos;
        };
        if (static_cast<std::size_t>(w.stop) != k ||
            (k != 0 && (w.word.empty() || w.reason.empty() || w.spoken.empty())) ||
            (!named && (names(w.word) || names(w.reason) || names(w.spoken))) ||
            (w.about != About::OwnField && names(w.word))) {
            return false;
        }
    }
    return true;
}
} // namespace detail
static_assert(stopTable.size() == static_cast<std::size_t>(Stop::Text1Range) + 1,
              "a row for every stop before the range stops, and one for the range stops");
static_assert(detail::wordingsComplete(),
              "each row in its stop's place, every wording of every stop, fields named only by "
              "stops about one, and JSON words that need no calculator");

// The row of `stop`: its own, or the range stops' row.
[[nodiscard]] constexpr const StopWording &wordingOf(Stop stop)
{
    return stopTable[std::min(static_cast<std::size_t>(stop), stopTable.size() - 1)];
}

// The field a stop is about, when the calculator that ran ended in it; none
// (Field{}) when it is about no field.
[[nodiscard]] Field fieldOf(Stop stop, const Calculator &calculator);

// tarnwell-cli --json's word for `stop`: "vout is zero", "Text5 out of range".
[[nodiscard]] std::string stopWord(Stop stop);
// Why `calculator`'s run that ended in `stop` has no parts.
[[nodiscard]] std::string stopReason(Stop stop, const Calculator &calculator);
// What the screen reader says of `calculator`'s run that ended in `stop` on
// `window`: the reason, told as a field without a number where a zero test
// read one, and whether the sheet kept its previous result.
[[nodiscard]] std::string stopSpoken(Stop stop, const Calculator &calculator,
                                     const WindowOps &window, bool kept);

} // namespace tarnwell
