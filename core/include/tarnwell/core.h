#pragma once

// Tarnwell, a resistor calculator. The parts, each a folder and a library:
//  - core (this library, no window system): the E24/E96 tables (tables.h),
//    the text-to-number conversion (convert.h), the two display patterns
//    (pattern.h), the calculators as one table with their procedures
//    (calculators.h), the sheet's sections (sections.h), and Core below: the
//    result sheet with its closest-value search, which runs the calculators;
//  - the window operations (window.h): the only way the core reaches a
//    window; MemoryWindow (memorywindow.h) is their in-memory twin;
//  - face: reads the bitmap face file and writes its strikes, no Qt;
//  - ui: the Qt window Form1, which implements the window operations on
//    widgets laid out from one table (layout.h), and the face's registration;
//  - app: tarnwell, the program, which starts the window;
//  - cli: tarnwell-cli, which implements them on an in-memory sheet.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tarnwell/sections.h"
#include "tarnwell/stops.h"
#include "tarnwell/tables.h"
#include "tarnwell/window.h"

namespace tarnwell {

inline constexpr int sheetRows = 21;
inline constexpr std::string_view note5 = "Valid 5% values are 1 ohm to 22 meg ohms";
inline constexpr std::string_view note1 = "Valid 1% values are 10 ohms to 1 meg ohms";

// The window variables the calculators and results share; all start at zero.
struct Variables {
    double tri = 0;        // Dividers: the total load R1 + R2 (Text1)
    double tvi = 0;        // Dividers: the input voltage Vin (Text2)
    double io = 0;         // Dividers: the load current at Vout (Text4)
    double i = 0;          // Dividers: the current through the divider, tvi / tri
    double fv = 0;         // the first value of a pair: Series/Parallel, Parallel
    float sv = 0;          // the second value of a pair, single precision on purpose
    double r1 = 0, r2 = 0; // the computed values, handed to results
    double ld = 0;         // lower bound of the last search, n - factor n
    double ud = 0;         // upper bound of the last search, n + factor n
    std::int16_t x = 0;    // table index where the last search ended
};

class Core;

// What a calculator's procedure works on: the window whose fields it reads,
// the calculator's first field there, the variables it stores into, and the
// core, whose clearlist and results it calls.
struct Calculation {
    const WindowOps &window;
    Field first;
    Variables &v;
    Core &core;

    // The calculator's field k, counted from 0 in reading order.
    [[nodiscard]] Field field(int k) const
    {
        return static_cast<Field>(static_cast<int>(first) + k);
    }
};
// A calculator's procedure: the Click of its calculate button. Gives where
// it stopped, None when results ran.
using Procedure = Stop (*)(Calculation &);
struct Calculator;

// The state of one window and the sheet its calculators write. Every row
// goes out through WindowOps::setRow at once, in the order it is written.
class Core {
  public:
    explicit Core(WindowOps &window) : window_(window) {}

    // Fills the tables and brings the sheet to its initial state (rows 0..18
    // empty, then the two notes). The window empties its fields itself.
    void load();

    void clearlist();
    void results(double n1, double n2);

    // Runs a calculator, as a click on its calculate button does.
    void calculate(const Calculator &calculator);
    // The same, by the procedures' own names.
    void dividers();
    void seriesparallel();
    void parallel();

    [[nodiscard]] const Variables &variables() const { return v_; }
    [[nodiscard]] Stop stopped() const { return stop_; }
    // Whether the last run left every row of the sheet as it was.
    [[nodiscard]] bool keptSheet() const { return kept_; }
    [[nodiscard]] const Tables &tables() const { return tables_; }

  private:
    void search(double n, const Section &s);
    // A below or above row: the entry and its distance, with the middle text.
    void entry(int row, const Entry &e, std::string_view middle);
    void set(int row, std::string_view text)
    {
        kept_ = false;
        window_.setRow(row, text);
    }

    WindowOps &window_;
    Tables tables_;
    Variables v_;
    Stop stop_ = Stop::None;
    bool kept_ = true;
    std::string row_; // reused for every written row
};

} // namespace tarnwell
