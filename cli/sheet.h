#pragma once

#include <ostream>
#include <span>

namespace tarnwell::cli {

// tarnwell-cli [--tab N] CALCULATOR [TEXT ...]: runs one calculator on the
// sheet as the window's Load leaves it and prints the 21 rows. Returns the
// exit status: 0, or 2 for a bad call.
int run(std::span<char *const> args, std::ostream &out, std::ostream &err);

} // namespace tarnwell::cli
