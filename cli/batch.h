#pragma once

// tarnwell-cli --batch: one calculation for each record of a CSV file, one
// output record for each, streamed through buffers of fixed size.

#include <ostream>
#include <streambuf>

#include "call.h"

namespace tarnwell::cli {

// The exit status of a batch some of whose records were not calculated.
inline constexpr int someNotDone = 4;

// Runs the batch the call names: its file, or standard input for "-".
// 0 when every record was calculated, someNotDone when some were not or the
// input could not be read to its end (one line on err for each), 1 when out
// cannot take the records, 2 when the file cannot be opened.
int runBatch(const Call &call, std::ostream &out, std::ostream &err);

// The same on an input already open.
int runBatch(const Call &call, std::streambuf &in, std::ostream &out, std::ostream &err);

} // namespace tarnwell::cli
