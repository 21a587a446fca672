// Speed of tarnwell-cli's two outputs, side by side: a whole run printing the
// plain sheet, the same run printing the JSON document, and the document
// alone for a sheet that is already computed.
#include <benchmark/benchmark.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "json.h"
#include "sheet.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"

namespace {

void run(benchmark::State &state, std::vector<std::string> args)
{
    std::vector<char *> argv;
    for (std::string &arg : args) {
        argv.push_back(arg.data());
    }
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        out.str({});
        const int status = tarnwell::cli::run(argv, out, err);
        benchmark::DoNotOptimize(status);
    }
    state.SetLabel(std::to_string(out.str().size()) + " bytes");
}

// The worked example: 1000 and 2200 in series and in parallel, a full sheet.
void RunPlain(benchmark::State &state)
{
    run(state, {"series", "1000", "2200"});
}
BENCHMARK(RunPlain);

void RunJson(benchmark::State &state)
{
    run(state, {"--json", "series", "1000", "2200"});
}
BENCHMARK(RunJson);

// The document alone: built, with its four searches, and written.
void JsonDocument(benchmark::State &state)
{
    tarnwell::MemoryWindow window;
    window.tab = 1;
    tarnwell::Core core(window);
    core.load();
    const tarnwell::Calculator &series = tarnwell::calculators[1];
    const std::array<std::string_view, 2> texts = {"1000", "2200"};
    for (int k = 0; k < series.fields; ++k) {
        window.setField(series.field(k), std::string(texts.at(static_cast<std::size_t>(k))));
    }
    core.calculate(series);
    std::string out;
    for (auto _ : state) {
        out.clear();
        tarnwell::cli::appendJson(out, series.word, texts, core, window);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(std::to_string(out.size()) + " bytes");
}
BENCHMARK(JsonDocument);

} // namespace

BENCHMARK_MAIN();
