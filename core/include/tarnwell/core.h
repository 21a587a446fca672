#pragma once

// Tarnwell, a resistor calculator. The parts:
//  - core (this library, no window system): the E24/E96 tables (tables.h),
//    the text-to-number conversion (convert.h), the two display patterns
//    (pattern.h), the calculators and the sheet as tables (calculators.h,
//    sections.h), and Core below: the three calculators and the 21-row
//    result sheet with its closest-value search;
//  - the window operations (window.h): the only way the core reaches a window;
//  - ui: the Qt window Form1, which implements them on its widgets;
//  - cli: tarnwell-cli, which implements them on an in-memory sheet.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tarnwell/sections.h"
#include "tarnwell/tables.h"
#include "tarnwell/window.h"

namespace tarnwell {

inline constexpr int sheetRows = 21;
inline constexpr std::string_view note5 = "Valid 5% values are 1 ohm to 22 meg ohms";
inline constexpr std::string_view note1 = "Valid 1% values are 10 ohms to 1 meg ohms";

// The window variables the calculators and results share; all start at zero.
struct Variables {
    double tri = 0, tvi = 0, io = 0, i = 0; // Dividers
    double fv = 0;                          // Series/Parallel and Parallel
    float sv = 0;                           // single precision on purpose
    double r1 = 0, r2 = 0;                  // handed to results
    double ld = 0, ud = 0;                  // bounds of the last search
    std::int16_t x = 0;                     // table index of the last search
};

// Where the last calculator run stopped short of results. TextNRange: the
// field's number does not fit where it is stored (a double; sv a single).
// TriZero .. SvZero: one of the zero tests. I, R1, R2: the formula for that
// value has no finite result (a zero divisor, an overflow, a reciprocal of
// sv beyond the single range). r1 holds this run's value after None or R2.
enum class Stop : std::uint8_t {
    None, // results ran
    Text1Range,
    Text2Range,
    Text3Range,
    Text4Range,
    Text5Range,
    Text6Range,
    Text7Range,
    Text8Range,
    TriZero,
    TviZero,
    VoutZero,
    FvZero,
    SvZero,
    I,
    R1,
    R2,
};
inline constexpr int stopCount = static_cast<int>(Stop::R2) + 1;

// Whether a run that ended in `stop` computed r1, and r2, this time.
[[nodiscard]] constexpr bool computedR1(Stop stop)
{
    return stop == Stop::None || stop == Stop::R2;
}
[[nodiscard]] constexpr bool computedR2(Stop stop)
{
    return stop == Stop::None;
}

// The state of one window and its procedures. Every row goes out through
// WindowOps::setRow at once, in the order it is written.
class Core {
  public:
    explicit Core(WindowOps &window) : window_(window) {}

    // Fills the tables and brings the sheet to its initial state (rows 0..18
    // empty, then the two notes). The window empties its fields itself.
    void load();

    void clearlist();
    void results(double n1, double n2);

    void dividers();       // Command1: Text1..Text4
    void seriesparallel(); // Command3: Text5, Text6
    void parallel();       // Command4: Text7, Text8

    [[nodiscard]] const Variables &variables() const { return v_; }
    [[nodiscard]] Stop stopped() const { return stop_; }
    [[nodiscard]] const Tables &tables() const { return tables_; }

  private:
    struct Reciprocals {
        double first;  // 1 / fv
        double second; // 1 / sv, rounded to single precision
    };
    void search(double n, const Section &s);
    // A below or above row: the entry and its distance, with the middle text.
    void entry(int row, const Entry &e, std::string_view middle);
    // The three calculators, each giving where it stopped.
    Stop runDividers();
    Stop runSeriesparallel();
    Stop runParallel();
    // Series/Parallel and Parallel: blank the sheet, read fv and sv, and
    // pass the two zero tests (None when they pass).
    Stop readpair(Field first, Field second);
    [[nodiscard]] std::optional<Reciprocals> reciprocals() const;
    void set(int row, std::string_view text) { window_.setRow(row, text); }

    WindowOps &window_;
    Tables tables_;
    Variables v_;
    Stop stop_ = Stop::None;
    std::string row_; // reused for every written row
};

} // namespace tarnwell
