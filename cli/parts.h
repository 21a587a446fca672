#pragma once

// tarnwell-cli --parts: the options that ask for the standard parts, their
// tables as printed and as the JSON document's parts key.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "tarnwell/parts.h"

namespace tarnwell::cli {

// The exit status of a run asked for parts that has none.
inline constexpr int noParts = 3;

struct PartsOptions {
    bool on = false;             // --parts
    bool chosen = false;         // --series given
    std::vector<Eseries> series; // in the order given; E24, E96 by default
};

// Reads --parts or --series LIST at the front of args: how many words it
// took (0 when args starts with neither), or a message for a bad call.
struct PartsOption {
    std::size_t used;
    std::string_view error;
};
[[nodiscard]] PartsOption readPartsOption(std::span<char *const> args, PartsOptions &options);

// The message for options that do not go together, or nothing.
[[nodiscard]] std::string_view partsMismatch(const PartsOptions &options);

// The series asked for, the default where none was chosen.
[[nodiscard]] std::span<const Eseries> chosenSeries(const PartsOptions &options);

// Writes the tables to out, or, where there are none, the reason as one
// line on err; the status to end with (noParts, or 0 to let the writer's
// own check decide).
int printParts(const Parts &parts, std::ostream &out, std::ostream &err);

// Says on err why there are no parts; the status for it (0 when there are).
int sayNoParts(const Parts &parts, std::ostream &err);

// The parts key of the JSON document: why there are none (null when there
// are), and for each series its name, tolerance and rows, one object each
// with the pick and every figure under its column's key, each made by
// `number` as the rest of the document writes numbers.
[[nodiscard]] nlohmann::ordered_json partsJson(const Parts &parts,
                                               nlohmann::ordered_json (*number)(double));

} // namespace tarnwell::cli
