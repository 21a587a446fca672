#pragma once

// A tarnwell-cli call as read from its words: the options, then the
// calculator and its texts, or a message for a bad call.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parts.h"
#include "tarnwell/calculators.h"

namespace tarnwell::cli {

struct Call {
    bool help = false;    // --help anywhere before the calculator
    bool version = false; // --version as the first word
    bool json = false;
    std::optional<std::int16_t> tab;
    PartsOptions parts;
    std::optional<std::string_view> batch; // the file of --batch, "-" for standard input
    const Calculator *calculator = nullptr;
    std::vector<std::string_view> texts;
    std::string error; // why the call is bad; empty when it is not
};

// One option reader: takes the option at the front of args into the call,
// as readPartsOption does, and says how many words it took (0: not its
// option) or why the call is bad.
using OptionRead = PartsOption;
using OptionReader = OptionRead (*)(std::span<char *const> args, Call &call);

// Reads a whole call. The options stand before the calculator, in any
// order; each may be repeated, its last value winning, but for --batch.
[[nodiscard]] Call readCall(std::span<char *const> args);

// The calculator tarnwell-cli calls `word`, or nullptr.
[[nodiscard]] const Calculator *calculatorNamed(std::string_view word);

} // namespace tarnwell::cli
