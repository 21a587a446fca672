#pragma once

// A benchmark's input that the compiler cannot see through, and that is
// still the value given.
//
// Google Benchmark 1.7's DoNotOptimize(T &) passes a small value through an
// asm operand with two alternatives ("+m,r"). GCC 12 takes the memory one but
// drops the store that puts the value there, so the code after it reads
// whatever an earlier benchmark left in that stack slot: a floor of fifteen
// to_chars then formats garbage, 0.0 after one benchmark and a number with
// hundreds of digits after another, and its time changes with the order in
// which the benchmarks run. One memory operand has no such choice.

namespace tarnwell::bench {

template <class T> [[nodiscard]] inline T opaque(T value)
{
    asm volatile("" : "+m"(value));
    return value;
}

} // namespace tarnwell::bench
