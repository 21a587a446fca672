#pragma once

// tarnwell-cli's designer options: a divider over a range of totals
// (--parts --total), a regulator's feedback divider (--feedback), one value
// from two parts (--combine), a power rating (--rating), the parts in stock
// (--stock) and the tolerances of Vin, Vref and Parallel's known value.

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "parts.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/design.h"
#include "tarnwell/stock.h"
#include "tarnwell/window.h"

namespace tarnwell::cli {

struct DesignOptions {
    std::optional<Interval> total, bottom;
    std::optional<double> vref, vout; // --feedback VREF VOUT
    std::optional<double> combine;    // --combine VALUE
    std::optional<double> iadj, rating, vinTolerance, vrefTolerance, knownTolerance;
    bool withinRating = false;
    std::optional<Stock> stock;
    std::string_view stockName;          // the file's name as given
    std::vector<std::string_view> texts; // the mode's own texts, as given

    // Whether any of these options was given.
    [[nodiscard]] bool any() const;
    // Whether the mode runs without a calculator: --feedback or --combine.
    [[nodiscard]] bool standalone() const { return vref.has_value() || combine.has_value(); }
};

// Reads one designer option at the front of args: how many words it took
// (0 when it is none of them), or a message for a bad one; `usage` says
// whether the usage follows it (not for a bad stock file: one line says it).
struct DesignOption {
    std::size_t used = 0;
    std::string error;
    bool usage = true;
};
[[nodiscard]] DesignOption readDesignOption(std::span<char *const> args, DesignOptions &design);

// The message for options that do not go together, or nothing.
[[nodiscard]] std::string_view designMismatch(const DesignOptions &design,
                                              const PartsOptions &parts);

// The message for an option the calculator does not take, or nothing.
[[nodiscard]] std::string_view calculatorMismatch(const DesignOptions &design,
                                                  const Calculator &calculator);

// Runs --feedback or --combine and writes its tables or JSON document:
// the exit status.
int runDesign(const DesignOptions &design, const PartsOptions &parts, bool json,
              std::span<char *const> rest, std::ostream &out, std::ostream &err);

// The parts of a calculator's run: the designer's where one of its options
// asks, else today's (partsOf), with the rating applied. Stock values that no
// series searched has are told on err.
[[nodiscard]] Parts designPartsOf(const DesignOptions &design, const Core &core,
                                  const WindowOps &window, const Calculator &calculator,
                                  std::span<const Eseries> series, std::ostream &err);

// Writes "tarnwell-cli: MESSAGE" alone; the status of a bad call.
int refuse(std::ostream &err, std::string_view message);

} // namespace tarnwell::cli
