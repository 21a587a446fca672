// The designer's searches beside every pair tried: a three-decade range of
// E192 (1k to 1M), the divider, the feedback divider and a combined value.
#include <benchmark/benchmark.h>

#include <array>

#include "every_pair.h"
#include "tarnwell/design.h"

namespace tarnwell {
namespace {

// An array of one, because the searches timed below take a list of series; the every-pair runs
// pass the values of this same series.
constexpr std::array<Eseries, 1> e192 = {Eseries::E192};
constexpr Interval threeDecades = {1e3, 1e6};

RangeDivider divider()
{
    return {24, 5, 0, threeDecades, 30e3};
}

Feedback feedback()
{
    Feedback f;
    f.vref = 1.25;
    f.vout = 5;
    f.total = threeDecades;
    return f;
}

void RangeWalk(benchmark::State &state)
{
    const RangeDivider d = divider();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rangeDividerParts(d, {e192}));
    }
}
BENCHMARK(RangeWalk);

void RangeEveryPair(benchmark::State &state)
{
    const RangeDivider d = divider();
    // The range bounds the sum of the two resistors, both ends included, not each one: 1k with 1M
    // makes 1.001M and is dropped.
    const auto keep = [&](double r1, double r2) {
        return r1 + r2 >= d.total.low && r1 + r2 <= d.total.high;
    };
    const auto gives = [&](double r1, double r2) { return dividerVout(d.vin, d.io, r1, r2); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            test::everyPair(standard(Eseries::E192).values, keep, gives, d.vout, d.wanted, 5));
    }
}
BENCHMARK(RangeEveryPair);

void FeedbackWalk(benchmark::State &state)
{
    const Feedback f = feedback();
    for (auto _ : state) {
        benchmark::DoNotOptimize(feedbackParts(f, {e192}));
    }
}
BENCHMARK(FeedbackWalk);

void FeedbackEveryPair(benchmark::State &state)
{
    // Taken from the same function as in FeedbackWalk and before the loop, so both runs get equal
    // input and building it is not timed.
    const Feedback f = feedback();
    const auto keep = [&](double r1, double r2) {
        return r1 + r2 >= f.total.low && r1 + r2 <= f.total.high;
    };
    // With vref 1.25 and vout 5 the wanted ratio r2 / r1 is 3: 1.25 * (1 + 3) = 5.
    const auto gives = [&](double r1, double r2) { return f.vref * (1 + r2 / r1); };
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            test::everyPair(standard(Eseries::E192).values, keep, gives, f.vout, 31.6e3, 5));
    }
}
BENCHMARK(FeedbackEveryPair);

void CombineWalk(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(combineParts(5000, {e192}));
    }
}
BENCHMARK(CombineWalk);

void CombineEveryPair(benchmark::State &state)
{
    // Sum and parallel value are the same with r1 and r2 swapped, so one order of each pair is
    // enough; no range is applied here.
    const auto keep = [](double r1, double r2) { return r1 <= r2; };
    for (auto _ : state) {
        // One pass for each way to combine, as a pass takes a single formula: first in series,
        // then in parallel.
        benchmark::DoNotOptimize(test::everyPair(
            standard(Eseries::E192).values, keep, [](double r1, double r2) { return r1 + r2; },
            5000, 0, 5));
        benchmark::DoNotOptimize(test::everyPair(
            standard(Eseries::E192).values, keep,
            [](double r1, double r2) { return r1 / (1 + r1 / r2); }, 5000, 0, 5));
    }
}
BENCHMARK(CombineEveryPair);

} // namespace
} // namespace tarnwell

BENCHMARK_MAIN();
