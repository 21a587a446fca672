#pragma once

// The window program's own command line, read before the toolkit starts, so
// that --help and --version need no display.

#include <optional>
#include <ostream>

namespace tarnwell {

// Reads argv. --help or --version: prints to `out` and gives status 0, or 1
// with one line on `err` when the write fails. An option that is neither the
// program's nor one of Qt's own (-platform, -style, -display ... taken whole,
// with their values), or an argument that is no option: one line on `err`,
// status 2. Otherwise nullopt: the window
// starts, and Qt reads its options from the same argv.
[[nodiscard]] std::optional<int> readCommandLine(int argc, const char *const *argv,
                                                 std::ostream &out, std::ostream &err);

} // namespace tarnwell
