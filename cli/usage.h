#pragma once

// What tarnwell-cli says about its own use: the usage, the tab numbers it
// takes, and the end of a bad call.

#include <ostream>
#include <string>
#include <string_view>

namespace tarnwell::cli {

// The exit status of a bad call.
inline constexpr int badCall = 2;

// The whole text --help prints.
[[nodiscard]] const std::string &usage();

// The tab numbers --tab takes, as --help and the messages write them: "0, 1 or 2".
[[nodiscard]] std::string tabNumbers();

// "tarnwell-cli: MESSAGE" and the usage on err; the status of a bad call.
int fail(std::ostream &err, std::string_view message);

// Ends a run that wrote `what` to out: 0, or 1 with the reason.
int finish(std::ostream &out, std::ostream &err, std::string_view what);

} // namespace tarnwell::cli
