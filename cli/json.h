#pragma once

// The JSON document of one calculation, as tarnwell-cli --json prints it.

#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>

#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"
#include "tarnwell/parts.h"

namespace tarnwell::cli {

// Appends the document of the run that `core` has just made on `window`:
// the calculator's word and the texts as given, the tab, r1 and r2, where the
// run stopped, the rows, and the nearest entries each section of the sheet
// shows. One line, no line feed. Texts that are not UTF-8 have each bad
// sequence replaced by U+FFFD; the output is always valid UTF-8 JSON.
// With `parts`, a last key "parts" holds them.
// With `read`, a key "read" after the texts holds the number each was read
// as (null: beyond the range of numbers).
void appendJson(std::string &out, std::string_view calculator,
                std::span<const std::string_view> texts, const Core &core,
                const MemoryWindow &window, const Parts *parts = nullptr, bool read = false);

// A number as the document writes it: an integer where whole, null where
// not finite.
[[nodiscard]] nlohmann::ordered_json jsonNumber(double value);

} // namespace tarnwell::cli
