#pragma once

// One calculation of tarnwell-cli, single or a batch's record: a window as
// Load leaves it, its texts typed in, the calculator run, and the parts
// when asked for. Each is made from nothing, so no calculation sees
// anything of another.

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "call.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"
#include "tarnwell/parts.h"

namespace tarnwell::cli {

class Calculation {
  public:
    // Runs `calculator` on the call's tab (its own when none) with the texts
    // in its fields' order, at most its number of fields, and finds the
    // parts the call asks for. A text read only in part is told on `notes`,
    // after `where` ("line 3: ", or nothing).
    Calculation(const Calculator &calculator, std::span<const std::string_view> texts,
                const Call &call, std::ostream &notes, std::string_view where = {});
    Calculation(const Calculation &) = delete;
    Calculation &operator=(const Calculation &) = delete;

    MemoryWindow window;
    Core core{window};
    std::optional<Parts> parts; // with --parts
};

} // namespace tarnwell::cli
