#pragma once

// What each text was read as, where it was read only in part: one line per
// such text on standard error ("tarnwell-cli: Vout "3,3" read as 3: ...").
// Standard output and the exit status do not change.

#include <ostream>
#include <span>

#include "tarnwell/calculators.h"

namespace tarnwell::cli {

// Text k of `texts` goes into field k of the calculator. Empty texts are not
// told: an empty field is the usual way to leave one out.
void noteReadings(const Calculator &calculator, std::span<char *const> texts, std::ostream &err);

} // namespace tarnwell::cli
