#include "sheet.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "batch.h"
#include "calculation.h"
#include "call.h"
#include "json.h"
#include "parts.h"
#include "usage.h"

namespace tarnwell::cli {
namespace {

int printUsage(std::ostream &out, std::ostream &err)
{
    out << usage();
    return finish(out, err, "usage");
}

int printVersion(std::ostream &out, std::ostream &err)
{
    // The number comes from the CMake project, the one place it is kept.
    out << "tarnwell-cli " << TARNWELL_VERSION << '\n';
    return finish(out, err, "version");
}

int printJson(const Call &call, const Calculation &run, std::ostream &out, std::ostream &err)
{
    std::string document;
    appendJson(document, call.calculator->word, call.texts, run.core, run.window,
               run.parts ? &*run.parts : nullptr);
    document += '\n';
    errno = 0;
    out << document;
    const int status = finish(out, err, "JSON document");
    return status == 0 && run.parts ? sayNoParts(*run.parts, err) : status;
}

int printSheet(const Calculation &run, std::ostream &out, std::ostream &err)
{
    errno = 0;
    if (run.parts) {
        const int status = printParts(*run.parts, out, err);
        return status != 0 ? status : finish(out, err, "parts");
    }
    for (const std::string &row : run.window.rows) {
        out << row << '\n';
    }
    return finish(out, err, "sheet");
}

} // namespace

int run(std::span<char *const> args, std::ostream &out, std::ostream &err)
{
    // Only a failed write sets errno from here on, so finish can name it.
    errno = 0;
    const Call call = readCall(args);
    if (call.help) {
        return printUsage(out, err);
    }
    if (call.version) {
        return printVersion(out, err);
    }
    if (!call.error.empty()) {
        return fail(err, call.error);
    }
    if (call.batch) {
        return runBatch(call, out, err);
    }
    const Calculation calculation(*call.calculator, call.tab, call.texts, call.parts);
    return call.json ? printJson(call, calculation, out, err) : printSheet(calculation, out, err);
}

} // namespace tarnwell::cli
