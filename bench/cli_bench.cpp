// Speed of tarnwell-cli's two outputs, side by side: a whole run printing the
// plain sheet, the same run printing the JSON document, and the document
// alone for a sheet that is already computed. Then a batch of 10,000
// Dividers calculations, plain and with --parts, beside the same 10,000 as
// single calls in one process.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "call.h"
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

constexpr int batchSize = 10000;

// 10,000 dividers of every kind: loads from 100 ohms to 1 megohm, rails from
// 1.2 V to 48 V, a third of them loaded; each a CSV record and a single call.
const std::vector<std::vector<std::string>> &dividers()
{
    static const std::vector<std::vector<std::string>> calls = [] {
        std::mt19937_64 random(10000);
        std::uniform_real_distribution<double> exponent(2, 6);
        std::uniform_real_distribution<double> vin(1.2, 48);
        std::uniform_real_distribution<double> share(0.05, 0.95);
        std::vector<std::vector<std::string>> out;
        for (int k = 0; k < batchSize; ++k) {
            const double in = vin(random);
            out.push_back({"dividers", std::to_string(std::pow(10.0, exponent(random))),
                           std::to_string(in), std::to_string(in * share(random)),
                           k % 3 == 0 ? "0.0001" : ""});
        }
        return out;
    }();
    return calls;
}

void batch(benchmark::State &state, std::vector<std::string> options)
{
    std::string input;
    for (const std::vector<std::string> &call : dividers()) {
        for (std::size_t k = 0; k < call.size(); ++k) {
            input += (k == 0 ? "" : ",") + call[k];
        }
        input += '\n';
    }
    options.insert(options.end(), {"--batch", "-"});
    std::vector<char *> argv;
    for (std::string &word : options) {
        argv.push_back(word.data());
    }
    const tarnwell::cli::Call call = tarnwell::cli::readCall(argv);
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        std::istringstream in(input);
        out.str({});
        const int status = tarnwell::cli::runBatch(call, *in.rdbuf(), out, err);
        benchmark::DoNotOptimize(status);
    }
    state.SetLabel(std::to_string(out.str().size()) + " bytes");
}

void BatchDividers(benchmark::State &state)
{
    batch(state, {});
}
BENCHMARK(BatchDividers)->Unit(benchmark::kMillisecond);

void BatchDividersParts(benchmark::State &state)
{
    batch(state, {"--parts"});
}
BENCHMARK(BatchDividersParts)->Unit(benchmark::kMillisecond);

// The same 10,000 as single calls of cli::run, each printing its sheet or
// its parts: what a loop over the program costs without the processes.
void singles(benchmark::State &state, const std::vector<std::string> &options)
{
    std::vector<std::vector<std::string>> calls = dividers();
    std::vector<std::vector<char *>> argvs;
    for (std::vector<std::string> &call : calls) {
        call.insert(call.begin(), options.begin(), options.end());
        argvs.emplace_back();
        for (std::string &word : call) {
            argvs.back().push_back(word.data());
        }
    }
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        out.str({});
        for (const std::vector<char *> &argv : argvs) {
            benchmark::DoNotOptimize(tarnwell::cli::run(argv, out, err));
        }
    }
    state.SetLabel(std::to_string(out.str().size()) + " bytes");
}

void SingleDividers(benchmark::State &state)
{
    singles(state, {});
}
BENCHMARK(SingleDividers)->Unit(benchmark::kMillisecond);

void SingleDividersParts(benchmark::State &state)
{
    singles(state, {"--parts"});
}
BENCHMARK(SingleDividersParts)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
