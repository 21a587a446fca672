/*
 * Takes one tarnwell-cli call from its arguments to its exit status. run consumes options from the
 * front of args until one is not recognised; what is left is the calculator's word and its texts.
 * A standalone design goes to runDesign before a calculator is looked up. Otherwise the texts are
 * put into a MemoryWindow, a Core calculates on that window, and the rows, a JSON document or the
 * parts are written to out, while messages go to err. The help text takes its calculator lines and
 * tab numbers from the calculators table, so they follow a change there.
 */
#include "sheet.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "design.h"
#include "json.h"
#include "notes.h"
#include "parts.h"
#include "tarnwell/calculators.h"
#include "tarnwell/core.h"
#include "tarnwell/memorywindow.h"
#include "tarnwell/written.h"

namespace tarnwell::cli {
namespace {

// The tab numbers --tab takes, as --help and the messages write them: "0, 1 or 2".
std::string tabNumbers()
{
    // Starting from "0" assumes at least one calculator. With three, k = 1 adds ", 1" and k = 2,
    // the last, adds " or 2".
    std::string out = "0";
    for (std::size_t k = 1; k < calculators.size(); ++k) {
        out += k + 1 == calculators.size() ? " or " : ", ";
        out += std::to_string(k);
    }
    return out;
}

// "TEXT5 TEXT6": the fields a calculator's texts go into.
std::string fieldNames(const Calculator &c)
{
    std::string out;
    for (int k = 0; k < c.fields; ++k) {
        out += (k == 0 ? "TEXT" : " TEXT") + std::to_string(static_cast<int>(c.field(k)));
    }
    return out;
}

// One line per calculator: its word, its fields and its synopsis, in
// columns two wider than their widest entry.
std::string calculatorLines()
{
    // The widths need a pass of their own, because the first line's padding depends on the longest
    // entry of all. Since they are maxima, the unsigned subtraction below cannot wrap: the longest
    // word has 8 letters, so "series" with 6 gets 8 + 2 - 6 = 4 spaces.
    std::size_t words = 0;
    std::size_t fields = 0;
    for (const Calculator &c : calculators) {
        words = std::max(words, c.word.size());
        fields = std::max(fields, fieldNames(c).size());
    }
    std::string out;
    for (const Calculator &c : calculators) {
        const std::string names = fieldNames(c);
        out.append("  ").append(c.word).append(words + 2 - c.word.size(), ' ');
        out.append(names).append(fields + 2 - names.size(), ' ');
        out.append(c.synopsis).append("\n");
    }
    return out;
}

const std::string &usage()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::string text =
        "usage: tarnwell-cli [--tab N] CALCULATOR [TEXT ...]\n"
        "       tarnwell-cli --json [--tab N] CALCULATOR [TEXT ...]\n"
        "       tarnwell-cli --parts [--series LIST] [--json] [--tab N] CALCULATOR [TEXT ...]\n"
        "       tarnwell-cli --parts --total MIN:MAX [DESIGN OPTION ...] [--series LIST] [--json] "
        "dividers [TEXT ...]\n"
        "       tarnwell-cli --feedback VREF VOUT [DESIGN OPTION ...] [--series LIST] [--json]\n"
        "       tarnwell-cli --combine VALUE [--stock FILE] [--series LIST] [--json]\n"
        "       tarnwell-cli --help\n"
        "       tarnwell-cli --version\n"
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
        "The designer (see tarnwell-cli(1)):\n"
        "--total MIN:MAX: with --parts dividers, every pair with R1+R2 in the range (1k:100k);\n"
        "--feedback VREF VOUT: a regulator's divider, Vout = Vref (1 + R2/R1) + Iadj R2,\n"
        "  with --iadj A, --bottom MIN:MAX (R1's range) and --vref-tolerance PCT;\n"
        "--combine VALUE: the best series and parallel pairs of two parts giving VALUE;\n"
        "--rating W marks pairs with a resistor over W watts (0.25 or 1/4), and\n"
        "  --within-rating leaves them out; --stock FILE searches only the values listed;\n"
        "--vin-tolerance PCT (with --total) and --known-tolerance PCT (parallel) widen\n"
        "  the worst case. A text read only in part is told on standard error.\n"
        "Exit status: 0 done, 1 output failed, 2 bad call, 3 no standard parts\n"
        "  (a stop, or no positive value; one line on standard error says why).\n"
        "See tarnwell-cli(1) for every key and stop.\n";
    return text;
}

// The tab --tab names: one digit, below the number of calculators.
std::optional<std::int16_t> tabNumber(std::string_view number)
{
    static_assert(calculators.size() <= 10, "a tab is one digit");
    // The length is tested first, so number[0] is not read from an empty text. With three
    // calculators "2" passes, "3" fails the upper bound, and "02" is refused for its length.
    if (number.size() != 1 || number[0] < '0' ||
        static_cast<std::size_t>(number[0] - '0') >= calculators.size()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(number[0] - '0');
}

// The calculator tarnwell-cli calls `word`, or nullptr.
const Calculator *calculatorNamed(std::string_view word)
{
    for (const Calculator &c : calculators) {
        if (c.word == word) {
            return &c;
        }
    }
    return nullptr;
}

int fail(std::ostream &err, std::string_view message)
{
    err << "tarnwell-cli: " << message << "\n" << usage();
    return 2;
}

// Ends a run that wrote `what` to out: 0, or 1 with the reason.
int finish(std::ostream &out, std::ostream &err, std::string_view what)
{
    return finishWriting(out, err, "tarnwell-cli", what);
}

} // namespace

int run(std::span<char *const> args, std::ostream &out, std::ostream &err)
{
    // Only a failed write sets errno from here on, so finish can name it.
    errno = 0;
    // --help and --version are looked for here only as the first argument, and whatever follows
    // them is ignored.
    if (!args.empty() && std::string_view(args[0]) == "--help") {
        out << usage();
        return finish(out, err, "usage");
    }
    if (!args.empty() && std::string_view(args[0]) == "--version") {
        // The number comes from the CMake project, the one place it is kept.
        out << "tarnwell-cli " << TARNWELL_VERSION << '\n';
        return finish(out, err, "version");
    }
    // The options stand before the calculator, in either order, each once.
    bool json = false;
    std::optional<std::int16_t> tab;
    PartsOptions parts;
    DesignOptions design;
    while (!args.empty()) {
        const std::string_view option(args[0]);
        // Each reader has three outcomes: used > 0 means it took that many arguments, an error
        // ends the call, and neither passes the argument on to the next branch. Each round that
        // continues must shorten args, or the loop would not end.
        if (const PartsOption read = readPartsOption(args, parts); read.used > 0) {
            args = args.subspan(read.used);
        } else if (!read.error.empty()) {
            return fail(err, read.error);
        } else if (const DesignOption d = readDesignOption(args, design); d.used > 0) {
            args = args.subspan(d.used);
        } else if (!d.error.empty()) {
            return d.usage ? fail(err, d.error) : refuse(err, d.error);
        } else if (option == "--json" && !json) {
            json = true;
            args = args.subspan(1);
        } else if (option == "--tab" && !tab) {
            if (args.size() < 2) {
                return fail(err, "--tab needs a tab number: " + tabNumbers());
            }
            tab = tabNumber(args[1]);
            if (!tab) {
                return fail(err, "bad tab number (" + tabNumbers() + ")");
            }
            args = args.subspan(2);
        } else {
            // The first argument nobody takes ends the options, so a text such as -5 after the
            // calculator is not mistaken for one. A repeated --tab that reaches this branch also
            // stops here and is then treated as the calculator's word.
            break;
        }
    }
    // Options may come in any order, so whether they fit together can be judged only after the
    // loop.
    if (const std::string_view mismatch = designMismatch(design, parts); !mismatch.empty()) {
        return fail(err, mismatch);
    }
    // This must come before the check for an empty args, since a standalone design needs no
    // calculator and would otherwise be refused for lacking one.
    if (design.standalone()) {
        return tab ? fail(err, "--tab is for a calculator")
                   : runDesign(design, parts, json, args, out, err);
    }
    if (const std::string_view mismatch = partsMismatch(parts); !mismatch.empty()) {
        return fail(err, mismatch);
    }
    if (args.empty()) {
        return fail(err, "no calculator given");
    }
    const std::string_view name(args[0]);
    const Calculator *calculator = calculatorNamed(name);
    if (calculator == nullptr) {
        return fail(err, "unknown calculator");
    }
    const auto texts = args.subspan(1);
    // Fields are numbered on from one calculator to the next, so a third text for series would
    // land in the first field of parallel. Fewer texts than fields are accepted.
    if (texts.size() > static_cast<std::size_t>(calculator->fields)) {
        return fail(err, "too many texts for this calculator");
    }
    if (const std::string_view mismatch = calculatorMismatch(design, *calculator);
        !mismatch.empty()) {
        return fail(err, mismatch);
    }

    // The window is declared before the core, which keeps a reference to it. load comes before
    // calculate because it fills the tables and resets the sheet.
    MemoryWindow window;
    window.tab = tab.value_or(calculator->tab);
    Core core(window);
    core.load();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        window.setField(calculator->field(static_cast<int>(k)), texts[k]);
    }
    noteReadings(*calculator, texts, err);
    core.calculate(*calculator);
    // Parts are worked out after calculate, as designPartsOf is given the core and window it
    // leaves behind. Without --parts the optional stays empty, and that selects the output below.
    const std::optional<Parts> found =
        parts.on ? std::optional(
                       designPartsOf(design, core, window, *calculator, chosenSeries(parts), err))
                 : std::nullopt;

    if (json) {
        const std::vector<std::string_view> given(texts.begin(), texts.end());
        std::string document;
        appendJson(document, name, given, core, window, found ? &*found : nullptr, design.any());
        document += '\n';
        // Cleared again because the work since the start of run may have set errno, and finish
        // should report only the write.
        errno = 0;
        out << document;
        const int status = finish(out, err, "JSON document");
        // A failed write keeps its own status; only after a good one does sayNoParts settle the
        // result, so the document is out either way.
        return status == 0 && found ? sayNoParts(*found, err) : status;
    }
    errno = 0;
    if (found) {
        const int status = printParts(*found, out, err);
        return status != 0 ? status : finish(out, err, "parts");
    }
    // core.stopped() is not consulted here, so a calculation that stopped still ends with 0 once
    // its rows are written.
    for (const std::string &row : window.rows) {
        out << row << '\n';
    }
    return finish(out, err, "sheet");
}

} // namespace tarnwell::cli
