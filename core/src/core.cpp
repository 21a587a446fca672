/*
 * Writes a calculator's results into numbered rows of a list: titled values first, then for each
 * section its header and the nearest table entries below and above the value. The searches read
 * tables_, so load must fill it before results is called. The calculate wrappers pick a row of the
 * calculator table by its procedure, run it on the shared variables v_ and keep what it returns in
 * stop_.
 */
#include "tarnwell/core.h"

#include <algorithm>
#include <string>

#include "tarnwell/calculators.h"
#include "tarnwell/pattern.h"

namespace tarnwell {
void Core::load()
{
    filltables(tables_);
    clearlist(); // on a fresh list this adds rows 0..18
    set(19, note5);
    set(20, note1);
}

void Core::clearlist()
{
    for (int row = 0; row <= 18; ++row) {
        set(row, {});
    }
}

void Core::results(double n1, double n2)
{
    const std::int16_t tab = window_.selectedTab();

    // A tab outside the table writes no titles, yet the sections below are still searched.
    if (tab >= 0 && tab < static_cast<std::int16_t>(calculators.size())) {
        const Titles &t = calculators[static_cast<std::size_t>(tab)].titles;
        row_.assign(t.first);
        appendValue(row_, n1);
        set(0, row_);
        if (!t.second.empty()) {
            row_.assign(t.second);
            appendValue(row_, n2);
            set(1, row_);
        }
    }

    const bool second = showsSecond(tab);
    for (const Section &s : sections) {
        if (s.value == Value::R2 && !second) {
            continue;
        }
        set(s.header, s.text);
        search(s.value == Value::R1 ? n1 : n2, s);
    }
}

void Core::search(double n, const Section &s)
{
    const Nearest found = nearest(n, s, tables_);
    // Each search overwrites these, so after results they hold the bounds of the last section
    // searched.
    v_.ld = found.low;
    v_.ud = found.high;
    // With no neighbour on a side, that side's row keeps its earlier text.
    if (found.below) {
        entry(s.below, *found.below, " Ohms amount smaller ");
    }
    if (found.above) {
        entry(s.above, *found.above, " Ohms amount larger  ");
    }
    v_.x = static_cast<std::int16_t>(entries(tables_, s.series).size() + 1);
}

void Core::entry(int row, const Entry &e, std::string_view middle)
{
    row_.clear();
    appendValue(row_, e.value);
    row_ += middle;
    appendDistance(row_, e.distance);
    row_ += " Ohms";
    set(row, row_);
}

void Core::calculate(const Calculator &calculator)
{
    Calculation c{window_, calculator.first, v_, *this};
    // Set before the run, so it holds even when the run stops early.
    kept_ = true;
    stop_ = calculator.run(c);
}

namespace {

// The row of the calculator that `procedure` runs.
const Calculator &rowOf(Procedure procedure)
{
    const auto *const row =
        std::find_if(calculators.begin(), calculators.end(),
                     [procedure](const Calculator &c) { return c.run == procedure; });
    return *row;
}

} // namespace

void Core::dividers()
{
    calculate(rowOf(procedures::dividers));
}

void Core::seriesparallel()
{
    calculate(rowOf(procedures::seriesparallel));
}

void Core::parallel()
{
    calculate(rowOf(procedures::parallel));
}

} // namespace tarnwell
