#pragma once

#include <ostream>
#include <span>

namespace tarnwell::cli {

// tarnwell-cli [--tab N] CALCULATOR [TEXT ...]: runs one calculator on the
// sheet as the window's Load leaves it and prints the 21 rows. Returns the
// exit status: 0 when everything asked for is written (a calculator that
// stops still prints its sheet), 1 when out cannot take it (one line on err
// says why), 2 for a bad call (a message and the usage on err), 3 when
// --parts finds none (one line on err says why). With --batch FILE, one
// calculation for each record of the file (batch.h), and 4 when some of
// them were not made.
int run(std::span<char *const> args, std::ostream &out, std::ostream &err);

} // namespace tarnwell::cli
