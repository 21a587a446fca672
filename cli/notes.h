#pragma once

// What each text was read as, where it was read only in part: one line per
// such text on standard error ("tarnwell-cli: Vout "3,3" read as 3: ...").
// Standard output and the exit status do not change.

#include <ostream>
#include <span>
#include <string_view>

#include "tarnwell/calculators.h"

namespace tarnwell::cli {

// Text k of `texts` goes into field k of the calculator. Empty texts are not
// told: an empty field is the usual way to leave one out. Each line has
// `where` after the program's name.
void noteReadings(const Calculator &calculator, std::span<const std::string_view> texts,
                  std::ostream &err, std::string_view where = {});

} // namespace tarnwell::cli
