#pragma once

// How both programs end a run that wrote to standard output: the flush that
// tells whether all of it reached its file, and one line naming the system's
// reason when not (a full disk, a closed output).

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string_view>

namespace tarnwell {

// 0 once everything written to `out` is out; else 1, with "PROGRAM: cannot
// write the WHAT: REASON" on `err`. The caller clears errno before writing.
inline int finishWriting(std::ostream &out, std::ostream &err, std::string_view program,
                         std::string_view what)
{
    out.flush();
    if (out) {
        return 0;
    }
    const int error = errno;
    err << program << ": cannot write the " << what;
    if (error != 0) {
        err << ": " << std::strerror(error);
    }
    err << '\n';
    return 1;
}

} // namespace tarnwell
