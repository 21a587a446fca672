#pragma once

// One calculation of tarnwell-cli, single or a batch's record: a window as
// Load leaves it, its texts typed in, the calculator run, and the parts
// when asked for. Each is made from nothing, so no calculation sees
// anything of another.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "parts.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"
#include "tarnwell/parts.h"

namespace tarnwell::cli {

class Calculation {
  public:
    // Runs `calculator` on `tab` (its own when none) with the texts in
    // its fields' order, at most its number of fields.
    Calculation(const Calculator &calculator, std::optional<std::int16_t> tab,
                std::span<const std::string_view> texts, const PartsOptions &options);
    Calculation(const Calculation &) = delete;
    Calculation &operator=(const Calculation &) = delete;

    MemoryWindow window;
    Core core{window};
    std::optional<Parts> parts; // with --parts
};

} // namespace tarnwell::cli
