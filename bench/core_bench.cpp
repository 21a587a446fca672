// Speed of the calculation core, each figure beside a floor measured in the
// same run: fifteen one-decimal std::to_chars into strings, which is about
// what a result sheet has to render anyway.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

#include "opaque.h"
#include "tarnwell/calculators.h"
#include "tarnwell/convert.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"
#include "tarnwell/parts.h"
#include "tarnwell/partstext.h"
#include "tarnwell/pattern.h"

namespace {

using tarnwell::Core;
using tarnwell::MemoryWindow;
using tarnwell::bench::opaque;

// The numbers of the full sheet of 1000 and 2200 in series and in parallel,
// and one more entry of a typical search.
constexpr std::array<double, 15> floorNumbers = {
    3200.0,         687.499998549356, 3300.0, 100.0,           680.0,
    7.500001450644, 3160.0,           40.0,   3240.0,          40.0,
    681.0,          6.499998549356,   698.0,  10.500001450644, 3000.0,
};

// What the floor writes for floorNumbers, to show that it formatted them.
constexpr std::array<std::string_view, floorNumbers.size()> floorTexts = {
    "3200.0", "687.5", "3300.0", "100.0", "680.0", "7.5",  "3160.0", "40.0",
    "3240.0", "40.0",  "681.0",  "6.5",   "698.0", "10.5", "3000.0",
};

void Floor(benchmark::State &state)
{
    std::array<std::string, floorNumbers.size()> out;
    for (auto _ : state) {
        for (std::size_t k = 0; k < floorNumbers.size(); ++k) {
            std::array<char, 32> buffer{};
            const double number = opaque(floorNumbers[k]);
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                              std::chars_format::fixed, 1);
            out[k].assign(buffer.data(), result.ptr);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    if (!std::equal(out.begin(), out.end(), floorTexts.begin())) {
        state.SkipWithError("the floor did not format its numbers");
    }
}
BENCHMARK(Floor);

// Texts as people type them into the fields.
constexpr std::array<std::string_view, 8> texts = {
    "1000", "2200", "4.7", "0.0001", "2 200", "4.7k", "1.5E3", "",
};

void Val(benchmark::State &state)
{
    const std::string_view text = texts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(text));
    for (auto _ : state) {
        std::string_view in = text;
        benchmark::DoNotOptimize(in);
        auto number = tarnwell::val(in);
        benchmark::DoNotOptimize(number);
    }
}
BENCHMARK(Val)->DenseRange(0, texts.size() - 1);

void ValuePattern(benchmark::State &state)
{
    std::string out;
    out.reserve(64);
    for (auto _ : state) {
        out.clear();
        tarnwell::appendValue(out, opaque(687.499998549356));
        benchmark::DoNotOptimize(out.data());
    }
    if (out != "687.5") {
        state.SkipWithError("the pattern wrote another value");
    }
}
BENCHMARK(ValuePattern);

// A core just after Load on the in-memory window, as the command-line
// program and the tests use it.
struct Sheet {
    explicit Sheet(std::int16_t tab)
    {
        window.tab = tab;
        core.load();
    }
    MemoryWindow window;
    Core core{window};
};

// After the loop: the benchmark wrote the sheet of the values it was given.
void checkSheet(benchmark::State &state, const Sheet &sheet, double n1, double n2)
{
    Sheet reference(sheet.window.tab);
    reference.core.results(n1, n2);
    if (sheet.window.rows != reference.window.rows) {
        state.SkipWithError("the sheet is not the one of the benchmark's values");
    }
}

// results(3200, 687.5) on tab 1: four searches, fourteen numbers.
void ResultsFull(benchmark::State &state)
{
    Sheet sheet(static_cast<std::int16_t>(state.range(0)));
    for (auto _ : state) {
        sheet.core.results(opaque(3200.0), opaque(687.499998549356));
        benchmark::DoNotOptimize(sheet.window.rows.data());
    }
    checkSheet(state, sheet, 3200.0, 687.499998549356);
}
BENCHMARK(ResultsFull)->Arg(0)->Arg(1);

// The Parallel tab: one value, two searches.
void ResultsParallel(benchmark::State &state)
{
    Sheet sheet(2);
    for (auto _ : state) {
        sheet.core.results(opaque(1000.0000030691313), 687.5);
        benchmark::DoNotOptimize(sheet.window.rows.data());
    }
    checkSheet(state, sheet, 1000.0000030691313, 687.5);
}
BENCHMARK(ResultsParallel);

// A calculator end to end: field texts in, clearlist, results, 21 rows out.
struct Run {
    std::int16_t calculator;                             // its index in calculators, its tab
    std::array<const char *, tarnwell::maxFields> texts; // nullptr: no more fields
};

constexpr Run dividers{0, {"10000", "12", "5", "0.0001"}};
constexpr Run seriesparallel{1, {"1000", "2200"}};
constexpr Run parallel{2, {"687.5", "2200"}};

void Calculator(benchmark::State &state, const Run &run)
{
    const tarnwell::Calculator &calculator =
        tarnwell::calculators.at(static_cast<std::size_t>(run.calculator));
    Sheet sheet(calculator.tab);
    for (int k = 0; k < calculator.fields; ++k) {
        if (const char *text = run.texts.at(static_cast<std::size_t>(k)); text != nullptr) {
            sheet.window.setField(calculator.field(k), text);
        }
    }
    for (auto _ : state) {
        sheet.core.calculate(calculator);
        benchmark::DoNotOptimize(sheet.window.rows.data());
    }
}
BENCHMARK_CAPTURE(Calculator, Dividers, dividers);
BENCHMARK_CAPTURE(Calculator, SeriesParallel, seriesparallel);
BENCHMARK_CAPTURE(Calculator, Parallel, parallel);

// The standard parts of a Dividers run in E24 and E96, beside the sheet of
// the same run above: the candidates, the five best pairs of each series and
// their figures, then (Text) the tables as printed.
void Parts(benchmark::State &state, bool text)
{
    const tarnwell::Calculator &calculator = tarnwell::calculators[0];
    Sheet sheet(calculator.tab);
    const std::array<const char *, 4> typed = {"10000", "12", "3.3", "0.001"};
    for (int k = 0; k < calculator.fields; ++k) {
        sheet.window.setField(calculator.field(k), typed.at(static_cast<std::size_t>(k)));
    }
    sheet.core.calculate(calculator);
    const std::array<tarnwell::Eseries, 2> series = {tarnwell::Eseries::E24,
                                                     tarnwell::Eseries::E96};
    for (auto _ : state) {
        const tarnwell::Parts parts =
            tarnwell::partsOf(sheet.core, sheet.window, calculator.tab, series);
        if (text) {
            std::string printed = tarnwell::partsText(parts);
            benchmark::DoNotOptimize(printed.data());
        }
        benchmark::DoNotOptimize(parts.tables.data());
    }
}
BENCHMARK_CAPTURE(Parts, Dividers, false);
BENCHMARK_CAPTURE(Parts, DividersText, true);
BENCHMARK_CAPTURE(Calculator, DividersLoaded, Run{0, {"10000", "12", "3.3", "0.001"}});

} // namespace

BENCHMARK_MAIN();
