// The usage of tarnwell-cli, built from the calculators table.
#include "usage.h"

#include <algorithm>

#include "tarnwell/calculators.h"
#include "tarnwell/written.h"

namespace tarnwell::cli {
namespace {

// "TEXT5 TEXT6": the fields a calculator's texts go into.
std::string fieldNames(const Calculator &c)
{
    std::string out;
    for (int k = 0; k < c.fields; ++k) {
        // Only the names after the first carry a leading space, so the result has none at its ends
        // and its size can serve directly as a column width.
        out += (k == 0 ? "TEXT" : " TEXT") + std::to_string(static_cast<int>(c.field(k)));
    }
    return out;
}

// One line per calculator: its word, its fields and its synopsis, in
// columns two wider than their widest entry.
std::string calculatorLines()
{
    std::size_t words = 0;
    std::size_t fields = 0;
    for (const Calculator &c : calculators) {
        words = std::max(words, c.word.size());
        fields = std::max(fields, fieldNames(c).size());
    }
    std::string out;
    for (const Calculator &c : calculators) {
        const std::string names = fieldNames(c);
        // Both paddings rely on the maxima found above: "TEXT5 TEXT6" has 11 characters against 23
        // for the four dividers fields, so 23 + 2 - 11 = 14 spaces follow it.
        out.append("  ").append(c.word).append(words + 2 - c.word.size(), ' ');
        out.append(names).append(fields + 2 - names.size(), ' ');
        out.append(c.synopsis).append("\n");
    }
    return out;
}

// "dividers: total,vin,vout,load; series: ...": the column names of a batch.
std::string columnNames()
{
    std::string out;
    for (const Calculator &c : calculators) {
        // An empty out marks the first calculator, which gets the indent of the help text instead
        // of a separator. The result reads "  dividers: total,vin,vout,load; series: ra,rb;
        // parallel: desired,known." and a newline.
        out.append(out.empty() ? "  " : "; ").append(c.word).append(": ");
        for (int k = 0; k < c.fields; ++k) {
            // The bound is the calculator's own field count, not maxFields: series fills two of
            // its four column slots, and the empty rest would leave stray commas.
            out.append(k == 0 ? "" : ",").append(c.columns[static_cast<std::size_t>(k)]);
        }
    }
    return out + ".\n";
}

} // namespace

std::string tabNumbers()
{
    std::string out = "0";
    for (std::size_t k = 1; k < calculators.size(); ++k) {
        // k + 1 equals the table's size only for the last tab, which is where " or " replaces the
        // comma.
        out += k + 1 == calculators.size() ? " or " : ", ";
        out += std::to_string(k);
    }
    return out;
}

const std::string &usage()
{
    // Neighbouring literals are joined before any + is applied, so each + must have a std::string
    // on one side; a + between two literals would not compile. calculatorLines() and columnNames()
    // end in their own newline, while tabNumbers() stands inside a sentence and adds none.
    static const std::string text =
        "usage: tarnwell-cli [--tab N] CALCULATOR [TEXT ...]\n"
        "       tarnwell-cli --json [--tab N] CALCULATOR [TEXT ...]\n"
        "       tarnwell-cli --parts [--series LIST] [--json] [--tab N] CALCULATOR [TEXT ...]\n"
        "       tarnwell-cli --help\n"
        "       tarnwell-cli --version\n"
        "       tarnwell-cli --batch FILE [--json] [--parts [--series LIST]] [--tab N]\n"
        "\n"
        "Runs one calculator and prints the 21 rows of the result sheet.\n" +
        calculatorLines() +
        "Each TEXT is read as if typed into that field; missing texts are empty.\n"
        "--tab N selects tab N (" +
        tabNumbers() +
        ") instead of the calculator's own.\n"
        "--json prints one JSON document instead of the rows, with the keys\n"
        "  calculator, tab, texts: what was asked;\n"
        "  r1, r2: the computed values, null where the calculator stopped first;\n"
        "  stopped: null, or what stopped it (\"fv is zero\", \"no finite r2\", ...);\n"
        "  rows: the 21 rows;\n"
        "  nearest: r1 and r2, each null or E24 and E96, each below and above,\n"
        "    each null or {value, distance}, as the sheet shows them.\n"
        "--parts prints instead the standard parts of each series: the sheet's\n"
        "  candidates and the best pairs, what each gives, its error and worst case;\n"
        "  with --json, a parts key is added.\n"
        "--series LIST chooses the series, from E12,E24,E48,E96,E192 (E24,E96 unless given).\n"
        "--batch FILE runs one calculation per CSV record of FILE (- for standard\n"
        "  input): the calculator's word, then its texts. A first line starting with\n"
        "  calculator names the columns, in any order:\n" +
        columnNames() +
        "  Prints CSV: the input columns, r1, r2, stopped, with --parts the best pair\n"
        "  of each series, error and line; with --json one document a line.\n"
        "An option given twice counts once, its last value winning; --batch only once.\n"
        "Exit status: 0 done, 1 output failed, 2 bad call, 3 no standard parts\n"
        "  (a stop, or no positive value; one line on standard error says why),\n"
        "  4 some records of a batch not done (one line on standard error each).\n"
        "See tarnwell-cli(1) for every key and stop.\n";
    return text;
}

int fail(std::ostream &err, std::string_view message)
{
    // The message goes before the usage, which is many lines long, and both go to err, so out
    // receives nothing from a bad call. Returning the status lets a caller end with return
    // fail(...).
    err << "tarnwell-cli: " << message << "\n" << usage();
    return badCall;
}

int finish(std::ostream &out, std::ostream &err, std::string_view what)
{
    // Passes on the status of finishWriting, so callers should return it rather than assume the
    // text was written.
    return finishWriting(out, err, "tarnwell-cli", what);
}

} // namespace tarnwell::cli
